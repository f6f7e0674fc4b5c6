#pragma once

#include "db/fb/DbError.h"

// An error the database server (or the network below it) reported. The
// message is the server's status text as the client library formats it,
// one line per status entry, without any wording of our own.
class DbServerError : public DbError
{
public:
    DbServerError(QString message, int sqlCode, long gdsCode);

    QString className() const override; // "EIBInterBaseError"
    // The SQL code of the status (for example -902 for a failed attach).
    int sqlCode() const { return sqlCode_; }
    // The first Firebird error code of the status (isc_… / gds code, e.g. 335544472).
    long gdsCode() const { return gdsCode_; }

    // Whether a server message says the attachment died under a running
    // program: the server stopped or restarted, the network failed, or the
    // attachment was cut from outside (or the server cannot be reached now).
    static bool meansConnectionLost(const QString& message);

private:
    int sqlCode_;
    long gdsCode_;
};
