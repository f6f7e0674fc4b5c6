#pragma once

#include <QString>

class Transaction;

// Key values from the database's generators (sequences).
namespace Generator {

// The generator's next value after adding step to it
// (SELECT GEN_ID("NAME", step) FROM RDB$DATABASE). The name is quoted, so it
// is the exact (normally upper-case) generator name.
qint64 next(Transaction& transaction, const QString& name, qint64 step = 1);

} // namespace Generator
