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

bool DbServerError::meansConnectionLost(const QString& m)
{
    static const char* const kWords[] = {"Error reading data from the connection",
                                         "Error writing data to the connection",
                                         "connection shutdown",
                                         "onnection lost to database",
                                         "Unable to complete network request to host"};
    for (const char* w : kWords)
        if (m.contains(QLatin1String(w)))
            return true;
    return false;
}
