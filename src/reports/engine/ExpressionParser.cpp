/*
 * Turns memo expression text into a tree of shared ExprNode objects by recursive descent. parse()
 * starts at relation(), which descends through sum(), product() and unary() to primary(), one
 * function per precedence level from lowest to highest. primary() reads parentheses, <...>
 * references, quoted strings, numbers, and names or calls. All steps advance one position into the
 * text, and any failure returns null up the chain. Nesting is bounded twice: enter() with
 * DepthGuard limits recursion, and checked() refuses trees whose recorded depth passes MaxDepth.
 */
#include "reports/engine/ExpressionParser.h"

#include <QHash>

#include <algorithm>

namespace {

bool isStop(QChar c)
{
    // A name ends at one of these or at a space; '.' and '#' are not stops, so Page# reads as one
    // name.
    static const QString stops = QStringLiteral("()+-*/<>,'\"[]=;");
    return stops.contains(c);
}

bool isNameChar(QChar c)
{
    return !isStop(c) && !c.isSpace();
}

ExprPtr literal(const QVariant& value, const QString& source)
{
    auto node = std::make_shared<ExprNode>();
    node->value = value;
    node->source = source;
    return node;
}

ExprNode::Op opOf(const QString& op)
{
    // The word operators are absent and map to Other, so the evaluator tells them apart by the
    // text kept in name.
    static const QHash<QString, ExprNode::Op> ops {
        {QStringLiteral("="), ExprNode::Op::Equal},       {QStringLiteral("<>"), ExprNode::Op::NotEqual},
        {QStringLiteral("<"), ExprNode::Op::Less},        {QStringLiteral(">"), ExprNode::Op::Greater},
        {QStringLiteral("<="), ExprNode::Op::LessEqual},  {QStringLiteral(">="), ExprNode::Op::GreaterEqual},
        {QStringLiteral("+"), ExprNode::Op::Plus},        {QStringLiteral("-"), ExprNode::Op::Minus},
        {QStringLiteral("*"), ExprNode::Op::Times},       {QStringLiteral("/"), ExprNode::Op::Divide},
    };
    return ops.value(op, ExprNode::Op::Other);
}

ExprPtr makeBinary(const QString& op, ExprPtr left, ExprPtr right)
{
    auto node = std::make_shared<ExprNode>();
    node->kind = ExprNode::Kind::Binary;
    node->name = op;
    node->op = opOf(op);
    // Depth grows by one per level: in a+b+c the inner a+b has depth 2 and the root has depth 3.
    node->depth = 1 + qMax(left->depth, right->depth);
    node->args = {std::move(left), std::move(right)};
    return node;
}

} // namespace

// Leaves a level of nesting when it goes out of scope.
struct DepthGuard
{
    // The count goes back down on every return path, including the early null returns.
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    int& depth_;
};

QString ExpressionParser::unbracket(const QString& text)
{
    const QString t = text.trimmed();
    // Only one outer pair is taken off, after trimming.
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2);
    return t;
}

ExprPtr ExpressionParser::parse(const QString& text, QString* error)
{
    ExpressionParser parser(text);
    ExprPtr root = parser.relation();
    parser.skipSpaces();
    // Written even on success, where it is empty.
    if (error)
        *error = parser.error_;
    if (!root || parser.pos_ != parser.text_.size()) {
        // A variable's name may hold spaces: [Müşteri Adı].
        const QString name = text.trimmed();
        // For Müşteri Adı the parser reads Müşteri, stops at the space, and leaves text unread.
        // With no stop character present, the whole trimmed text becomes one Variable. A depth
        // error, or any stop character as in a = b = c, gives null instead.
        if (parser.error_.isEmpty() && !name.isEmpty() && std::none_of(name.cbegin(), name.cend(), isStop)) {
            auto node = std::make_shared<ExprNode>();
            node->kind = ExprNode::Kind::Variable;
            node->name = name;
            node->source = name;
            return node;
        }
        return nullptr;
    }
    return root;
}

bool ExpressionParser::enter()
{
    // Counted only in relation() and unary(), where recursion re-enters: parentheses and call
    // arguments pass through relation(), and prefix operators through unary().
    if (depth_ < MaxDepth)
        return true;
    error_ = QStringLiteral("expression nested deeper than %1 levels").arg(MaxDepth);
    return false;
}

ExprPtr ExpressionParser::checked(ExprPtr node)
{
    // Catches depth that grows without recursion: 250 terms joined by + reach depth 250 inside
    // sum()'s loop, which enter() never sees.
    if (node && node->depth > MaxDepth) {
        error_ = QStringLiteral("expression nested deeper than %1 levels").arg(MaxDepth);
        return nullptr;
    }
    return node;
}

void ExpressionParser::skipSpaces()
{
    while (pos_ < text_.size() && text_.at(pos_).isSpace())
        ++pos_;
}

bool ExpressionParser::peek(QChar c)
{
    skipSpaces();
    return pos_ < text_.size() && text_.at(pos_) == c;
}

QString ExpressionParser::peekOperator(const QStringList& operators)
{
    skipSpaces();
    // Longer operators first, so that <= is not taken for <.
    for (const QString& op : operators) {
        // Case is ignored, and the list's own spelling is returned.
        if (text_.mid(pos_, op.size()).compare(op, Qt::CaseInsensitive) != 0)
            continue;
        const bool word = op.at(0).isLetter();
        const qsizetype after = pos_ + op.size();
        // A word operator must not run into a name: in order the first two letters match or, but
        // the d after them is a name character, so it is skipped.
        if (word && after < text_.size() && isNameChar(text_.at(after)))
            continue;
        return op;
    }
    return QString();
}

ExprPtr ExpressionParser::relation()
{
    // Only one comparison per level: a = b = c stops after a = b, leaving text unread so parse()
    // fails, while (a = b) = c parses.
    if (!enter())
        return nullptr;
    const DepthGuard guard(depth_);
    ExprPtr left = sum();
    static const QStringList ops {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                  QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">")};
    const QString op = left ? peekOperator(ops) : QString();
    if (op.isEmpty())
        return left;
    pos_ += op.size();
    ExprPtr right = sum();
    if (!right)
        return nullptr;
    return checked(makeBinary(op, left, right));
}

ExprPtr ExpressionParser::sum()
{
    static const QStringList ops {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("or"), QStringLiteral("xor")};
    ExprPtr left = product();
    QString op;
    // Left-associative: a - b - c builds (a - b) - c, each step taking a new right operand from
    // product().
    while (left && !(op = peekOperator(ops)).isEmpty()) {
        pos_ += op.size();
        op = op.toLower();
        ExprPtr right = product();
        if (!right)
            return nullptr;
        left = checked(makeBinary(op, left, right));
    }
    return left;
}

ExprPtr ExpressionParser::product()
{
    static const QStringList ops {QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("div"),
                                  QStringLiteral("mod"), QStringLiteral("and")};
    ExprPtr left = unary();
    QString op;
    // Binds tighter than sum(): a + b * c builds a + (b * c).
    while (left && !(op = peekOperator(ops)).isEmpty()) {
        pos_ += op.size();
        op = op.toLower();
        ExprPtr right = unary();
        if (!right)
            return nullptr;
        left = checked(makeBinary(op, left, right));
    }
    return left;
}

ExprPtr ExpressionParser::unary()
{
    // Prefix operators bind tighter than any binary one: -a * b is (-a) * b, not a = b is (not a)
    // = b, and -5 is a Negate over the literal 5. Being a word, not does not match the start of
    // nothing.
    const QString op = peekOperator({QStringLiteral("-"), QStringLiteral("not")});
    if (!op.isEmpty()) {
        if (!enter())
            return nullptr;
        const DepthGuard guard(depth_);
        pos_ += op.size();
        ExprPtr operand = unary();
        if (!operand)
            return nullptr;
        auto node = std::make_shared<ExprNode>();
        node->kind = op == QLatin1String("-") ? ExprNode::Kind::Negate : ExprNode::Kind::Not;
        node->depth = operand->depth + 1;
        node->args = {operand};
        return checked(node);
    }
    return primary();
}

ExprPtr ExpressionParser::primary()
{
    skipSpaces();
    if (pos_ >= text_.size())
        return nullptr;
    const qsizetype start = pos_;
    const QChar c = text_.at(pos_);

    if (c == QLatin1Char('(')) {
        ++pos_;
        // Parentheses add no node of their own; the inner tree is returned once the closing one is
        // found.
        ExprPtr inner = relation();
        if (!inner || !peek(QLatin1Char(')')))
            return nullptr;
        ++pos_;
        return inner;
    }
    if (c == QLatin1Char('<')) {
        // <DS."FIELD"> or <Variable>; the closing bracket may not sit inside quotes.
        qsizetype i = pos_ + 1;
        bool quoted = false;
        // The scan toggles at each double quote, so a > inside <DS."A>B"> does not end the
        // reference; an unclosed bracket gives null.
        while (i < text_.size() && (quoted || text_.at(i) != QLatin1Char('>'))) {
            if (text_.at(i) == QLatin1Char('"'))
                quoted = !quoted;
            ++i;
        }
        if (i >= text_.size())
            return nullptr;
        pos_ = i + 1;
        return reference(text_.mid(start + 1, i - start - 1));
    }
    if (c == QLatin1Char('\'')) {
        QString value;
        qsizetype i = pos_ + 1;
        while (true) {
            if (i >= text_.size())
                return nullptr;
            if (text_.at(i) == QLatin1Char('\'')) {
                // Two quotes in a row stand for one: 'it''s' reads as it's. A string with no
                // closing quote gives null, and source keeps the quotes.
                if (i + 1 < text_.size() && text_.at(i + 1) == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                break;
            }
            value += text_.at(i++);
        }
        pos_ = i + 1;
        auto node = std::make_shared<ExprNode>();
        node->value = value;
        node->source = text_.mid(start, pos_ - start);
        return node;
    }
    if (c.isDigit()) {
        qsizetype i = pos_;
        while (i < text_.size() && (text_.at(i).isDigit() || text_.at(i) == QLatin1Char('.')))
            ++i;
        bool ok = false;
        const QString digits = text_.mid(pos_, i - pos_);
        const double number = digits.toDouble(&ok);
        if (!ok)
            return nullptr;
        pos_ = i;
        auto node = std::make_shared<ExprNode>();
        // Whole numbers below 2147483647 become int; others become double, so 42 is an int while
        // 3.0 and 2147483647 are doubles.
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
    // For Orders."Total", dotQuote marks the ." after a non-empty dataset name; the field is what
    // lies between it and the final quote, giving dataset Orders and field Total.
    if (dotQuote > 0 && t.endsWith(QLatin1Char('"')) && t.size() > dotQuote + 2) {
        node->kind = ExprNode::Kind::Field;
        node->dataset = t.left(dotQuote).trimmed();
        node->field = t.mid(dotQuote + 2, t.size() - dotQuote - 3);
        return node;
    }
    // Anything else is a variable such as Page#, with inner spaces kept; an empty reference or a
    // stray double quote gives null.
    if (t.isEmpty() || t.contains(QLatin1Char('"')))
        return nullptr;
    node->kind = ExprNode::Kind::Variable;
    node->name = t;
    return node;
}

ExprPtr ExpressionParser::nameOrCall()
{
    const qsizetype start = pos_;
    // DS."FIELD" written without angle brackets; the dataset's name may hold spaces.
    qsizetype i = pos_;
    // This first pass stops only at stop characters, so it crosses spaces; a '"' right after '.'
    // marks an unbracketed DS."FIELD" whose dataset name may contain spaces.
    while (i < text_.size() && !isStop(text_.at(i)))
        ++i;
    if (i < text_.size() && text_.at(i) == QLatin1Char('"') && i > start && text_.at(i - 1) == QLatin1Char('.')) {
        const qsizetype close = text_.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0)
            return nullptr;
        pos_ = close + 1;
        return reference(text_.mid(start, pos_ - start));
    }
    i = pos_;
    // Otherwise the name is read again and ends at a space or a stop; a stop at the start, such as
    // a stray ) or comma, leaves it empty and gives null.
    while (i < text_.size() && isNameChar(text_.at(i)))
        ++i;
    const QString name = text_.mid(start, i - start).trimmed();
    if (name.isEmpty())
        return nullptr;
    pos_ = i;
    if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return literal(true, name);
    if (name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return literal(false, name);
    // peek() skips spaces, so SUM (x) is still a call; a name with no ( after it is a Variable
    // such as Date.
    if (!peek(QLatin1Char('('))) {
        auto node = std::make_shared<ExprNode>();
        node->kind = ExprNode::Kind::Variable;
        node->name = name;
        node->source = name;
        return node;
    }
    ++pos_;
    auto node = std::make_shared<ExprNode>();
    node->kind = ExprNode::Kind::Call;
    node->name = name;
    node->function = name.trimmed().toUpper();
    // An empty argument list is accepted; otherwise the arguments are full relations separated by
    // commas.
    if (!peek(QLatin1Char(')'))) {
        while (true) {
            ExprPtr arg = relation();
            if (!arg)
                return nullptr;
            // A call's depth is one more than its deepest argument.
            node->depth = qMax(node->depth, arg->depth + 1);
            node->args.push_back(arg);
            if (peek(QLatin1Char(','))) {
                ++pos_;
                continue;
            }
            break;
        }
    }
    if (!peek(QLatin1Char(')')))
        return nullptr;
    ++pos_;
    node->source = text_.mid(start, pos_ - start);
    return checked(node);
}
