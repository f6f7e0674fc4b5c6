#pragma once

#include "db/fb/DbError.h"

// An error of the dataset layer above the connection, such as
// "Field 'Müşteri Adı' must have a value".
class DatabaseError : public DbError
{
public:
    using DbError::DbError;

    QString className() const override; // "EDatabaseError"
};
