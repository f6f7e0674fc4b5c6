#include "db/fb/DbServerError.h"

DbServerError::DbServerError(QString message, int sqlCode, long gdsCode)
    : DbError(std::move(message))
    , sqlCode_(sqlCode)
    , gdsCode_(gdsCode)
{
}

QString DbServerError::className() const
{
    return QStringLiteral("EIBInterBaseError");
}
