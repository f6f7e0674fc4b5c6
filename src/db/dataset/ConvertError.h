#pragma once

#include "db/fb/DbError.h"

// A text that is no value of a field's type ("'31.02.2024' is not a valid date").
class ConvertError : public DbError
{
public:
    using DbError::DbError;

    QString className() const override; // "EConvertError"
};
