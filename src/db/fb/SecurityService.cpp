#include "db/fb/SecurityService.h"

#include "db/fb/AttachmentPool.h"
#include "db/fb/Connection.h"
#include "db/fb/DbClientError.h"
#include "db/fb/SqlText.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <utility>

namespace {

constexpr int kMaxNameLength = 31;

QString programRole(const QString& role)
{
    return role.trimmed().toUpper();
}

QStringList grantedProgramRoles(Transaction& tr, const QString& name)
{
    Statement st(tr, QStringLiteral(
                         "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
                         "WHERE RDB$USER = :NAME AND RDB$PRIVILEGE = 'M' AND RDB$USER_TYPE = 8 "
                         "AND RDB$RELATION_NAME IN ('YONETICI', 'KULLANICI')"));
    st.setParam(QStringLiteral("NAME"), name);
    st.execute();
    QStringList roles;
    while (st.next())
        roles.append(st.value(0).toString());
    return roles;
}

// Runs work in a transaction of its own and commits it.
template <class F>
void inTransaction(Connection& db, F&& work)
{
    Transaction tr(db);
    tr.start();
    work(tr);
    tr.commit();
}

// The same for a change of accounts, after which no kept attachment may
// stand for a login: each has passed the check of the old password or role.
template <class F>
void changingAccounts(Connection& db, F&& work)
{
    inTransaction(db, std::forward<F>(work));
    if (AttachmentPool* pool = db.pool())
        pool->clear();
}

} // namespace

SecurityService::SecurityService(Connection& sysdbaConnection)
    : connection_(sysdbaConnection)
{
}

QString SecurityService::normalizedName(const QString& name)
{
    if (name.isEmpty())
        throw DbClientError(QStringLiteral("User name is empty"));
    if (name.size() > kMaxNameLength)
        throw DbClientError(QStringLiteral("User name \"%1\" is longer than %2 characters").arg(name).arg(kMaxNameLength));
    QString out = name;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'"')
            throw DbClientError(QStringLiteral("User name \"%1\" holds a character a user name cannot have").arg(name));
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 0x20);
    }
    return out;
}

void SecurityService::checkRole(const QString& role) const
{
    const QString r = programRole(role);
    if (!r.isEmpty() && r != QLatin1String(adminRole) && r != QLatin1String(userRole))
        throw DbClientError(QStringLiteral("Unknown role \"%1\"").arg(role));
}

QStringList SecurityService::listUsers()
{
    QStringList names;
    inTransaction(connection_, [&](Transaction& tr) {
        Statement st(tr, QStringLiteral("SELECT TRIM(SEC$USER_NAME) FROM SEC$USERS ORDER BY 1"));
        st.execute();
        while (st.next())
            names.append(st.value(0).toString());
    });
    names.removeDuplicates(); // one name may exist under several user managers
    return names;
}

std::optional<UserAccount> SecurityService::lookupUser(const QString& name)
{
    const QString user = normalizedName(name);
    std::optional<UserAccount> found;
    inTransaction(connection_, [&](Transaction& tr) {
        Statement st(tr, QStringLiteral("SELECT TRIM(SEC$USER_NAME), SEC$ADMIN FROM SEC$USERS WHERE SEC$USER_NAME = :NAME"));
        st.setParam(QStringLiteral("NAME"), user);
        st.execute();
        if (!st.next())
            return;
        UserAccount account;
        account.name = st.value(0).toString();
        account.isAdmin = user == QLatin1String("SYSDBA") || st.value(1).toInt64() != 0;
        st.close();
        const QStringList roles = grantedProgramRoles(tr, user);
        if (roles.contains(QLatin1String(adminRole)))
            account.role = QLatin1String(adminRole);
        else if (roles.contains(QLatin1String(userRole)))
            account.role = QLatin1String(userRole);
        found = account;
    });
    return found;
}

void SecurityService::addUser(const QString& name, const QString& password, const QString& role)
{
    const QString user = normalizedName(name);
    checkRole(role);
    if (password.isEmpty())
        throw DbClientError(QStringLiteral("Password is empty"));
    changingAccounts(connection_, [&](Transaction& tr) {
        tr.executeImmediate(QStringLiteral("CREATE USER %1 PASSWORD %2")
                                .arg(SqlText::quoteIdentifier(user), SqlText::quoteString(password)));
        setRole(tr, user, programRole(role));
    });
}

void SecurityService::modifyUser(const QString& name, const QString& password, const QString& role)
{
    const QString user = normalizedName(name);
    checkRole(role);
    changingAccounts(connection_, [&](Transaction& tr) {
        if (!password.isEmpty())
            tr.executeImmediate(QStringLiteral("ALTER USER %1 PASSWORD %2")
                                    .arg(SqlText::quoteIdentifier(user), SqlText::quoteString(password)));
        setRole(tr, user, programRole(role));
    });
}

void SecurityService::deleteUser(const QString& name)
{
    const QString user = normalizedName(name);
    // Grants outlive a dropped account: a later account of the same name would
    // inherit them, so they go first.
    changingAccounts(connection_, [&](Transaction& tr) {
        setRole(tr, user, QString());
        tr.executeImmediate(QStringLiteral("DROP USER %1").arg(SqlText::quoteIdentifier(user)));
    });
}

void SecurityService::changeSysdbaPassword(const QString& newPassword)
{
    if (newPassword.isEmpty())
        throw DbClientError(QStringLiteral("Password is empty"));
    changingAccounts(connection_, [&](Transaction& tr) {
        tr.executeImmediate(QStringLiteral("ALTER USER SYSDBA PASSWORD %1").arg(SqlText::quoteString(newPassword)));
    });
}

void SecurityService::setRole(Transaction& tr, const QString& user, const QString& role)
{
    const QStringList granted = grantedProgramRoles(tr, user);
    for (const QString& r : granted)
        if (r != role)
            tr.executeImmediate(QStringLiteral("REVOKE %1 FROM USER %2")
                                    .arg(SqlText::quoteIdentifier(r), SqlText::quoteIdentifier(user)));
    if (!role.isEmpty() && !granted.contains(role))
        tr.executeImmediate(QStringLiteral("GRANT %1 TO USER %2")
                                .arg(SqlText::quoteIdentifier(role), SqlText::quoteIdentifier(user)));
}
