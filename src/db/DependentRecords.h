#pragma once

#include <QString>

class Transaction;

// A delete that the database refused because other records still refer to
// the row: which records, said in Turkish ("Bu müşteriye bağlı 2 ilgili kişi
// var…"), read from the server's message and counted in the database.
namespace DependentRecords {

// Whether a server message is such a refusal.
bool isRefusedDelete(const QString& serverMessage);
// The Turkish text for the refusal; a general one when the records cannot be
// named or counted.
QString describe(Transaction& transaction, const QString& serverMessage);

// What the rows of an office table are called: the phrase that takes the
// dependents ("Bu müşteriye") and the name of one row ("ilgili kişi").
struct RecordNoun
{
    QString toThis;
    QString noun;
};
RecordNoun nounOf(const QString& table);

} // namespace DependentRecords
