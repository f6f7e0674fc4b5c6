#include "db/dataset/RowConflictError.h"

#include "db/dataset/Dataset.h"

namespace {

// The server's codes: deadlock (the first code of an update conflict), lock
// conflict on a no-wait transaction, update conflict, lock time-out.
constexpr long kConflictCodes[] = {335544336L, 335544345L, 335544451L, 335544510L};

} // namespace

RowConflictError::RowConflictError(Kind kind, Dataset* dataset, QVariant key, QString message)
    : DbError(std::move(message))
    , kind_(kind)
    , dataset_(dataset)
    , key_(std::move(key))
{
}

Dataset* RowConflictError::dataset() const { return dataset_.data(); }

QString RowConflictError::className() const { return QStringLiteral("EIBInterBaseError"); }

bool RowConflictError::isServerConflict(long gdsCode, const QString& message)
{
    for (long code : kConflictCodes)
        if (code == gdsCode)
            return true;
    return message.contains(QLatin1String("update conflicts with concurrent update")) ||
           message.contains(QLatin1String("lock conflict on no wait transaction"));
}
