#include "widgets/DBEditError.h"

QString DBEditError::className() const
{
    return QStringLiteral("EDBEditError");
}
