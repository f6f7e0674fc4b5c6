#pragma once

#include "db/fb/DbError.h"

// A bound control refuses what the user typed: a masked value typed only
// half-way ("12/0_/____" in a date). The value is not written and the post
// that asked for it is abandoned.
class DBEditError : public DbError
{
public:
    using DbError::DbError;

    QString className() const override; // "EDBEditError"
};
