#include "db/fb/ParsedSql.h"

namespace {

bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// Index of the first character after whitespace and comments from i on.
qsizetype skipBlank(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    while (i < n) {
        if (s[i].isSpace()) {
            ++i;
        } else if (s[i] == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
        } else if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    return i;
}

QString wordAt(const QString& s, qsizetype& i)
{
    i = skipBlank(s, i);
    const qsizetype start = i;
    while (i < s.size() && isNameChar(s[i]))
        ++i;
    return s.mid(start, i - start).toUpper();
}

// Statements whose body is PSQL, where ":name" is a local variable.
bool holdsPsql(const QString& sql)
{
    qsizetype i = 0;
    const QString first = wordAt(sql, i);
    if (first == u"CREATE" || first == u"ALTER" || first == u"RECREATE" || first == u"SET")
        return true;
    return first == u"EXECUTE" && wordAt(sql, i) == u"BLOCK";
}

} // namespace

ParsedSql ParsedSql::parse(const QString& sql)
{
    ParsedSql out;
    if (holdsPsql(sql)) {
        out.text = sql;
        out.passedThrough = true;
        return out;
    }
    const qsizetype n = sql.size();
    out.text.reserve(n);
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    auto addName = [&](const QString& name) {
        qsizetype k = out.names.indexOf(name);
        if (k < 0) {
            out.names.append(name);
            k = out.names.size() - 1;
        }
        out.nameOfSlot.push_back(int(k));
        out.text += u'?';
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A literal or quoted identifier; a doubled quote inside simply restarts it.
            const qsizetype end = sql.indexOf(c, i + 1);
            copyUntil(end < 0 ? n : end + 1);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            copyUntil(end < 0 ? n : end);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == u'?') {
            out.nameOfSlot.push_back(-1);
            out.text += c;
            ++i;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            addName(sql.mid(i + 1, j - i - 1).toUpper());
            i = j;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u'"') {
            QString name;
            qsizetype j = i + 2;
            for (; j < n; ++j) {
                if (sql[j] == u'"') {
                    if (j + 1 < n && sql[j + 1] == u'"') {
                        name += u'"';
                        ++j;
                        continue;
                    }
                    break;
                }
                name += sql[j];
            }
            addName(name);
            i = j < n ? j + 1 : n;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}
