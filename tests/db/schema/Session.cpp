#include "Session.h"

#include "db/fb/Statement.h"

Session::Session(const QString& database, const QString& user, const QString& password, const QString& role)
    : connection_(std::make_unique<Connection>())
{
    QStringList params{QStringLiteral("user_name=") + user, QStringLiteral("password=") + password,
                       QStringLiteral("lc_ctype=WIN1254")};
    if (!role.isEmpty())
        params << QStringLiteral("sql_role_name=") + role;
    connection_->attach(database, params);
    transaction_ = std::make_unique<Transaction>(*connection_);
    transaction_->start();
}

Session::~Session()
{
    transaction_.reset(); // rolls back what was not committed
    connection_.reset();
}

std::vector<Row> Session::exec(const QString& sql, const std::vector<std::pair<QString, Value>>& params)
{
    Statement st(*transaction_, sql);
    for (const auto& [name, value] : params)
        st.setParam(name, value);
    st.execute();
    // A select's rows, or the one row of INSERT ... RETURNING.
    return st.columnCount() > 0 ? st.fetchAll() : std::vector<Row>{};
}

Value Session::scalar(const QString& sql, const std::vector<std::pair<QString, Value>>& params)
{
    const std::vector<Row> rows = exec(sql, params);
    return rows.empty() || rows.front().empty() ? Value() : rows.front().front();
}
