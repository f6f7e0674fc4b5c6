#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class Connection;

// Fills an empty office database with the records of a large, long-running
// office: 10,000 clients with 30,000 contact persons, 100,000 orders with
// 200,000 files and 150,000 translator assignments, 50,000 invoices with
// 150,000 items, 20,000 calendar entries, and the agreements, tenders,
// translators, notaries, language pairs, page standards, tax rates,
// currencies and banks they refer to. Names, addresses and notes are Turkish.
//
// Every table is written through one prepared insert with named parameters in
// a transaction of its own (committed per table); keys are given explicitly and
// each generator is then moved past the highest key, so the program can add
// rows afterwards. The database's log triggers record every insert, as they
// would in an office that entered these rows through the program.
//
// The same seed gives the same database.
class BigDbGenerator
{
public:
    struct Counts
    {
        int clients = 10000;
        int contacts = 30000;
        int orders = 100000;
        int files = 200000;
        int assignments = 150000;
        int orderNotaries = 30000;
        int orderExtras = 12000;
        int invoices = 50000;
        int invoiceItems = 150000;
        int translatorAppointments = 8000;
        int staffAppointments = 6000;
        int anniversaries = 6000;
    };

    using Progress = std::function<void(const QString& table, int rows, double seconds)>;

    explicit BigDbGenerator(Connection& db, unsigned seed = 1254) : db_(db), seed_(seed) {}
    void setCounts(const Counts& counts) { counts_ = counts; }
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Writes every table; throws what the database layer throws.
    void fill();

private:
    Connection& db_;
    unsigned seed_;
    Counts counts_;
    Progress progress_;
};
