#include "reports/engine/ExpressionParser.h"

namespace {

bool isStop(QChar c)
{
    static const QString stops = QStringLiteral("()+-*/<>,'\"[]=;");
    return stops.contains(c);
}

ExprPtr makeBinary(const QString& op, ExprPtr left, ExprPtr right)
{
    auto node = std::make_shared<ExprNode>();
    node->kind = ExprNode::Kind::Binary;
    node->name = op;
    node->args = {std::move(left), std::move(right)};
    return node;
}

} // namespace

ExprPtr ExpressionParser::parse(const QString& text)
{
    ExpressionParser parser(text);
    ExprPtr root = parser.sum();
    parser.skipSpaces();
    if (!root || parser.m_pos != parser.m_text.size())
        return nullptr;
    return root;
}

void ExpressionParser::skipSpaces()
{
    while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
        ++m_pos;
}

bool ExpressionParser::peek(QChar c)
{
    skipSpaces();
    return m_pos < m_text.size() && m_text.at(m_pos) == c;
}

ExprPtr ExpressionParser::sum()
{
    ExprPtr left = product();
    while (left && (peek(QLatin1Char('+')) || peek(QLatin1Char('-')))) {
        const QString op(m_text.at(m_pos++));
        ExprPtr right = product();
        if (!right)
            return nullptr;
        left = makeBinary(op, left, right);
    }
    return left;
}

ExprPtr ExpressionParser::product()
{
    ExprPtr left = unary();
    while (left && (peek(QLatin1Char('*')) || peek(QLatin1Char('/')))) {
        const QString op(m_text.at(m_pos++));
        ExprPtr right = unary();
        if (!right)
            return nullptr;
        left = makeBinary(op, left, right);
    }
    return left;
}

ExprPtr ExpressionParser::unary()
{
    if (peek(QLatin1Char('-'))) {
        ++m_pos;
        ExprPtr operand = unary();
        if (!operand)
            return nullptr;
        auto node = std::make_shared<ExprNode>();
        node->kind = ExprNode::Kind::Negate;
        node->args = {operand};
        return node;
    }
    return primary();
}

ExprPtr ExpressionParser::primary()
{
    skipSpaces();
    if (m_pos >= m_text.size())
        return nullptr;
    const qsizetype start = m_pos;
    const QChar c = m_text.at(m_pos);

    if (c == QLatin1Char('(')) {
        ++m_pos;
        ExprPtr inner = sum();
        if (!inner || !peek(QLatin1Char(')')))
            return nullptr;
        ++m_pos;
        return inner;
    }
    if (c == QLatin1Char('<')) {
        // <DS."FIELD"> or <Variable>; the closing bracket may not sit inside quotes.
        qsizetype i = m_pos + 1;
        bool quoted = false;
        while (i < m_text.size() && (quoted || m_text.at(i) != QLatin1Char('>'))) {
            if (m_text.at(i) == QLatin1Char('"'))
                quoted = !quoted;
            ++i;
        }
        if (i >= m_text.size())
            return nullptr;
        m_pos = i + 1;
        return reference(m_text.mid(start + 1, i - start - 1));
    }
    if (c == QLatin1Char('\'')) {
        QString value;
        qsizetype i = m_pos + 1;
        while (true) {
            if (i >= m_text.size())
                return nullptr;
            if (m_text.at(i) == QLatin1Char('\'')) {
                if (i + 1 < m_text.size() && m_text.at(i + 1) == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                break;
            }
            value += m_text.at(i++);
        }
        m_pos = i + 1;
        auto node = std::make_shared<ExprNode>();
        node->value = value;
        node->source = m_text.mid(start, m_pos - start);
        return node;
    }
    if (c.isDigit()) {
        qsizetype i = m_pos;
        while (i < m_text.size() && (m_text.at(i).isDigit() || m_text.at(i) == QLatin1Char('.')))
            ++i;
        bool ok = false;
        const QString digits = m_text.mid(m_pos, i - m_pos);
        const double number = digits.toDouble(&ok);
        if (!ok)
            return nullptr;
        m_pos = i;
        auto node = std::make_shared<ExprNode>();
        if (!digits.contains(QLatin1Char('.')) && number < 2147483647.0)
            node->value = digits.toInt();
        else
            node->value = number;
        node->source = digits;
        return node;
    }
    return nameOrCall();
}

ExprPtr ExpressionParser::reference(const QString& inner)
{
    const QString t = inner.trimmed();
    auto node = std::make_shared<ExprNode>();
    node->source = t;
    const qsizetype dotQuote = t.indexOf(QLatin1String(".\""));
    if (dotQuote > 0 && t.endsWith(QLatin1Char('"')) && t.size() > dotQuote + 2) {
        node->kind = ExprNode::Kind::Field;
        node->dataset = t.left(dotQuote).trimmed();
        node->field = t.mid(dotQuote + 2, t.size() - dotQuote - 3);
        return node;
    }
    if (t.isEmpty() || t.contains(QLatin1Char('"')))
        return nullptr;
    node->kind = ExprNode::Kind::Variable;
    node->name = t;
    return node;
}

ExprPtr ExpressionParser::nameOrCall()
{
    const qsizetype start = m_pos;
    qsizetype i = m_pos;
    while (i < m_text.size() && !isStop(m_text.at(i)))
        ++i;
    // DS."FIELD" written without angle brackets.
    if (i < m_text.size() && m_text.at(i) == QLatin1Char('"') && i > start && m_text.at(i - 1) == QLatin1Char('.')) {
        const qsizetype close = m_text.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0)
            return nullptr;
        m_pos = close + 1;
        return reference(m_text.mid(start, m_pos - start));
    }
    const QString name = m_text.mid(start, i - start).trimmed();
    if (name.isEmpty())
        return nullptr;
    m_pos = i;
    if (!peek(QLatin1Char('('))) {
        auto node = std::make_shared<ExprNode>();
        node->kind = ExprNode::Kind::Variable;
        node->name = name;
        node->source = name;
        return node;
    }
    ++m_pos;
    auto node = std::make_shared<ExprNode>();
    node->kind = ExprNode::Kind::Call;
    node->name = name;
    if (!peek(QLatin1Char(')'))) {
        while (true) {
            ExprPtr arg = sum();
            if (!arg)
                return nullptr;
            node->args.push_back(arg);
            if (peek(QLatin1Char(','))) {
                ++m_pos;
                continue;
            }
            break;
        }
    }
    if (!peek(QLatin1Char(')')))
        return nullptr;
    ++m_pos;
    node->source = m_text.mid(start, m_pos - start);
    return node;
}
