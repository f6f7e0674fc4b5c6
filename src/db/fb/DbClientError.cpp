#include "db/fb/DbClientError.h"

QString DbClientError::className() const
{
    return QStringLiteral("EIBClientError");
}
