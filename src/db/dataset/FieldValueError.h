#pragma once

#include "db/fb/DbError.h"

// A value refused for a field before it reaches the server, with a Turkish
// text that names the field and the cause (a text longer than its column, a
// character the database's code page lacks). The user is shown the text as
// it is; the row keeps what was typed.
class FieldValueError : public DbError
{
public:
    using DbError::DbError;

    QString className() const override; // "EDatabaseError"
};
