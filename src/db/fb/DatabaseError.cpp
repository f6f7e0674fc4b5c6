#include "db/fb/DatabaseError.h"

QString DatabaseError::className() const
{
    return QStringLiteral("EDatabaseError");
}
