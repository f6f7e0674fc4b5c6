#pragma once

#include "db/fb/DbError.h"

// An error found on our side of the connection before the server was asked:
// the client library cannot be loaded, a connection parameter is unknown,
// a statement lacks a parameter name, an object is used while not open.
class DbClientError : public DbError
{
public:
    using DbError::DbError;

    QString className() const override; // "EIBClientError"
};
