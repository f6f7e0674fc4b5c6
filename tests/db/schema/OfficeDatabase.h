#pragma once

#include "Session.h"

#include <QString>
#include <QStringList>

#include <memory>

// A private copy of the empty office database on the test server, and the
// server accounts made to work on it (dropped again when it goes).
class OfficeDatabase
{
public:
    // The key of the parent rows seedParents() writes.
    static constexpr qint64 parentKey = 900;
    static constexpr const char* password = "Gizli-123";

    explicit OfficeDatabase(const QString& name);
    ~OfficeDatabase();
    OfficeDatabase(const OfficeDatabase&) = delete;
    OfficeDatabase& operator=(const OfficeDatabase&) = delete;

    QString connectString() const;

    std::unique_ptr<Session> sysdba() const;
    // As an account made by createUser, connected in the given role (none when empty).
    std::unique_ptr<Session> connect(const QString& user, const QString& role) const;

    // A new server account, granted `role` in this database when not empty.
    // The name is unique on the server; nameLength pads it to that many characters.
    QString createUser(const QString& role, int nameLength = 0);

    // Runs statements as SYSDBA and commits them.
    void run(const QStringList& statements) const;

    // One committed row, key parentKey, in every table that rows of other
    // tables point at (agreement, client, contact, contract, notary, language
    // pair, page standard, translator, order, order file, order extra,
    // currency, bank, invoice, user).
    void seedParents() const;

private:
    QString path_;
    QStringList users_;
};
