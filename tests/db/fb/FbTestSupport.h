#pragma once

#include "db/fb/Connection.h"
#include "db/fb/SecurityService.h"

#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>

// Shared pieces of the database-layer tests: connection lines, a fresh office
// database per test, and server accounts that clean up after themselves.
namespace FbTest {

inline QStringList sysdbaParams()
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
            QStringLiteral("lc_ctype=WIN1254")};
}

inline QStringList userParams(const QString& user, const QString& password, const QString& role = {})
{
    QStringList lines{QStringLiteral("user_name=") + user, QStringLiteral("password=") + password,
                      QStringLiteral("lc_ctype=WIN1254")};
    if (!role.isEmpty())
        lines.append(QStringLiteral("sql_role_name=") + role);
    return lines;
}

// A fresh copy of the empty office database, as "SERVER:PATH".
inline QString freshDatabase(const QString& name)
{
    return TestDatabase::connectString(TestDatabase::createCopy(name));
}

// A server account name no other test (or earlier run) uses.
inline QString uniqueUserName(const char* stem)
{
    static int counter = 0;
    return QStringLiteral("T%1_%2_%3").arg(QString::fromLatin1(stem)).arg(QCoreApplication::applicationPid()).arg(++counter);
}

// Drops the server account when the test ends, whatever happened.
class AccountGuard
{
public:
    AccountGuard(SecurityService& service, QString name) : service_(service), name_(std::move(name)) {}
    ~AccountGuard()
    {
        try {
            if (service_.lookupUser(name_))
                service_.deleteUser(name_);
        } catch (...) {
        }
    }
    AccountGuard(const AccountGuard&) = delete;
    AccountGuard& operator=(const AccountGuard&) = delete;

private:
    SecurityService& service_;
    QString name_;
};

} // namespace FbTest
