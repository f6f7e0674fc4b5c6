#include "db/dataset/FieldValueError.h"

QString FieldValueError::className() const { return QStringLiteral("EDatabaseError"); }
