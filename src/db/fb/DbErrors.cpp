#include "db/fb/DatabaseError.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbError.h"
#include "db/fb/DbServerError.h"

DbError::DbError(QString message)
    : message_(std::move(message))
    , utf8_(message_.toStdString())
{
}

DbError::~DbError() = default;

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

QString DbClientError::className() const
{
    return QStringLiteral("EIBClientError");
}

QString DatabaseError::className() const
{
    return QStringLiteral("EDatabaseError");
}
