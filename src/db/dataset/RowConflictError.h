#pragma once

#include "db/fb/DbError.h"

#include <QPointer>
#include <QVariant>

class Dataset;

// A change or delete that met another connection's work on the same row: the
// row was changed or deleted after this dataset read it, or another
// transaction still holds it (the server's update or lock conflict). The
// dataset stays as it was before the write (a change keeps its typed values,
// in Edit), and nothing of the other side is lost.
class RowConflictError : public DbError
{
public:
    enum class Kind {
        Changed, // another connection saved other values in the row
        Deleted, // another connection deleted the row
        Locked,  // another transaction holds the row (or the server reported an update conflict)
    };

    RowConflictError(Kind kind, Dataset* dataset, QVariant key, QString message);

    // "EIBInterBaseError": it stands for the server's update conflict.
    QString className() const override;
    Kind kind() const { return kind_; }
    // The dataset whose write was refused (null once it is gone) and the key of its row.
    Dataset* dataset() const;
    QVariant key() const { return key_; }

    // Whether a server error is an update conflict, a lock conflict or a lock time-out.
    static bool isServerConflict(long gdsCode, const QString& message);

private:
    Kind kind_;
    QPointer<Dataset> dataset_;
    QVariant key_;
};
