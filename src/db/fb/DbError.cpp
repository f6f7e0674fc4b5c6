#include "db/fb/DbError.h"

DbError::DbError(QString message)
    : message_(std::move(message))
    , utf8_(message_.toStdString())
{
}

DbError::~DbError() = default;
