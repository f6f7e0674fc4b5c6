#include "db/dataset/ConvertError.h"

QString ConvertError::className() const { return QStringLiteral("EConvertError"); }
