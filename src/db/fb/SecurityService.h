#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class Transaction;

// An account of the database server, as far as the program cares.
struct UserAccount
{
    QString name;
    // "YONETICI", "KULLANICI" or empty: the program's role granted to the
    // account in the database the service works on.
    QString role;
    bool isAdmin = false; // the server's own administrator flag (SYSDBA or RDB$ADMIN)
};

// The server's user administration, done with SQL on an attachment made as
// SYSDBA (SEC$USERS, CREATE/ALTER/DROP USER, GRANT/REVOKE of the two roles in
// the attached database). Every call commits its own work.
//
// User names: the server folds an unquoted login name to upper case, so the
// service does the same with the letters a-z (ASCII) before it writes the name
// as a quoted identifier; an empty name, one longer than 31 characters or one
// with a control character or a double quote is refused with DbClientError.
// Passwords go into the DDL as string literals with quotes doubled; an empty
// password is refused. Nothing of the input can change the statement.
//
//   SecurityService sec(sysdbaConnection);
//   sec.addUser("AYSE", "gizli", "KULLANICI");
class SecurityService
{
public:
    static constexpr const char* adminRole = "YONETICI";
    static constexpr const char* userRole = "KULLANICI";

    explicit SecurityService(Connection& sysdbaConnection);

    // Names of every account the server knows, SYSDBA included, sorted.
    QStringList listUsers();
    // The account by name, or nothing when the server does not know it.
    std::optional<UserAccount> lookupUser(const QString& name);
    // role: "YONETICI", "KULLANICI" or empty (no role); anything else is refused.
    void addUser(const QString& name, const QString& password, const QString& role);
    // New password (kept when empty) and role (the other program role revoked).
    void modifyUser(const QString& name, const QString& password, const QString& role);
    // Drops the account and revokes its program roles in the database.
    void deleteUser(const QString& name);
    // ALTER USER SYSDBA PASSWORD '...'.
    void changeSysdbaPassword(const QString& newPassword);

    // The name as the server stores it (a-z upper-cased); DbClientError when invalid.
    static QString normalizedName(const QString& name);

private:
    void checkRole(const QString& role) const;
    void setRole(Transaction& tr, const QString& name, const QString& role);

    Connection& connection_;
};
