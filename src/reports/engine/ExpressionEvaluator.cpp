/*
 * Evaluates a parsed expression tree by walking it recursively. Literals give their own value.
 * Fields and variables are asked of the ExpressionContext, aggregate calls go to the context, and
 * other calls go to ReportFunctions. Unary and binary nodes combine their operands with the typed
 * rules of the helpers below. Any part that yields nothing makes the whole result nothing, so the
 * caller can fall back to printing the expression as written. Binary operands go through
 * operand(), which may borrow a value the context already keeps instead of evaluating the node.
 */
#include "reports/engine/ExpressionEvaluator.h"

#include "reports/engine/ExpressionContext.h"
#include "reports/engine/ReportFunctions.h"
#include "reports/engine/ValueFormatter.h"
#include "reports/engine/VariantKind.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace {

// Only these kinds keep arithmetic whole in binary() and count as integers for not, negation and
// bitwise and/or/xor.
bool isIntegral(const QVariant& v)
{
    const int id = VariantKind::typeOf(v);
    return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt
        || id == QMetaType::Short || id == QMetaType::Long;
}

// A whole number as it is stored (the usual kinds read without a conversion).
qlonglong integerOf(const QVariant& v)
{
    switch (VariantKind::typeOf(v)) {
    case QMetaType::Int: return VariantKind::as<int>(v);
    case QMetaType::LongLong: return VariantKind::as<qlonglong>(v);
    default: return v.toLongLong();
    }
}

// A value taking part in arithmetic: numbers as they are, empty values as zero.
std::optional<double> asNumber(const QVariant& v)
{
    // Int, LongLong and Double are read directly; an empty value counts as zero, so null + 5 adds
    // as 0 + 5, and text that ValueFormatter does not take for a number gives nothing.
    switch (VariantKind::typeOf(v)) {
    case QMetaType::Int: return double(VariantKind::as<int>(v));
    case QMetaType::LongLong: return double(VariantKind::as<qlonglong>(v));
    case QMetaType::Double: return VariantKind::as<double>(v);
    default: break;
    }
    if (VariantKind::isNull(v))
        return 0.0;
    if (ValueFormatter::isNumber(v))
        return v.toDouble();
    return std::nullopt;
}

bool isText(const QVariant& v)
{
    return VariantKind::typeOf(v) == QMetaType::QString;
}

bool isBool(const QVariant& v)
{
    return VariantKind::typeOf(v) == QMetaType::Bool;
}

bool isDateLike(const QVariant& v)
{
    const int id = VariantKind::typeOf(v);
    return id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

QDateTime asDateTime(const QVariant& v)
{
    switch (VariantKind::typeOf(v)) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A time alone is placed on one fixed day, so two times compare and subtract by their time
        // of day only.
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        return v.toDateTime();
    }
}

// -1, 0 or 1; nothing when the two cannot be compared.
std::optional<int> compare(const QVariant& a, const QVariant& b)
{
    // Built on operator< alone, so the same lambda orders QString, bool, QDateTime and double.
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (isText(a) && isText(b))
        return order(a.toString(), b.toString());
    if (isBool(a) && isBool(b))
        return order(a.toBool(), b.toBool());
    // A date, time or date-time compares only with another of these or with an empty value;
    // against a number or text the comparison gives nothing rather than a guess.
    if (isDateLike(a) || isDateLike(b)) {
        if (!(isDateLike(a) || a.isNull()) || !(isDateLike(b) || b.isNull()))
            return std::nullopt;
        return order(asDateTime(a), asDateTime(b));
    }
    // Checked before the numeric case so that an empty value equals the empty string: null = '' is
    // true and 'abc' > null is true.
    if ((isText(a) && b.isNull()) || (a.isNull() && isText(b)))
        return order(a.toString(), b.toString());
    // Every other pair compares as numbers with empty values as zero, so null = 0 is true.
    const auto x = asNumber(a);
    const auto y = asNumber(b);
    if (!x || !y)
        return std::nullopt;
    return order(*x, *y);
}

std::optional<QVariant> logical(const QString& op, const QVariant& a, const QVariant& b)
{
    if (isBool(a) && isBool(b)) {
        const bool x = a.toBool();
        const bool y = b.toBool();
        // Two booleans give and/or, and xor as inequality; two whole numbers combine bitwise: 6
        // and 3 gives 2, 6 or 3 gives 7, 6 xor 3 gives 5.
        return QVariant(op == QLatin1String("and") ? x && y : op == QLatin1String("or") ? x || y : x != y);
    }
    if (isIntegral(a) && isIntegral(b)) {
        const qlonglong x = a.toLongLong();
        const qlonglong y = b.toLongLong();
        return QVariant(op == QLatin1String("and") ? x & y : op == QLatin1String("or") ? x | y : x ^ y);
    }
    return std::nullopt;
}

// Dates count in days, as the script's date values do: a date and a number
// of days give a date (with a time when the days have a fraction); two dates
// give the days between them.
std::optional<QVariant> dateArithmetic(const QString& op, const QVariant& a, const QVariant& b)
{
    constexpr double MsPerDay = 86400000.0;
    if (isDateLike(a) && isDateLike(b)) {
        if (op != QLatin1String("-"))
            return std::nullopt;
        // The days from b to a, with a fraction: a date-time twelve hours after a midnight date,
        // minus that date, gives 0.5.
        return QVariant(static_cast<double>(asDateTime(b).msecsTo(asDateTime(a))) / MsPerDay);
    }
    const bool dateFirst = isDateLike(a);
    const QVariant& date = dateFirst ? a : b;
    const auto days = asNumber(dateFirst ? b : a);
    // Refused: a number minus a date, days added to a bare time, or days that are not a number.
    if (!days || (!dateFirst && op == QLatin1String("-")) || VariantKind::typeOf(date) == QMetaType::QTime)
        return std::nullopt;
    const double signedDays = op == QLatin1String("-") ? -*days : *days;
    // Whole days on a plain date keep a QDate (a date - 2 is the date two days earlier); otherwise
    // a QDateTime moved by the rounded milliseconds, so a date + 1.5 gives noon of the next day.
    if (VariantKind::typeOf(date) == QMetaType::QDate && signedDays == std::floor(signedDays))
        return QVariant(date.toDate().addDays(static_cast<qint64>(signedDays)));
    return QVariant(asDateTime(date).addMSecs(static_cast<qint64>(std::llround(signedDays * MsPerDay))));
}

// The word operators: and, or, xor, div, mod.
std::optional<QVariant> other(const QString& op, const QVariant& a, const QVariant& b)
{
    if (op == QLatin1String("and") || op == QLatin1String("or") || op == QLatin1String("xor"))
        return logical(op, a, b);
    if (op == QLatin1String("div") || op == QLatin1String("mod")) {
        const auto x = asNumber(a);
        const auto y = asNumber(b);
        // Both sides are truncated to whole numbers first, and a divisor that truncates to zero is
        // refused: 7 div 0.5 gives nothing, and 7 mod 2.9 is 7 mod 2 = 1.
        if (!x || !y || qlonglong(*y) == 0)
            return std::nullopt;
        const qlonglong n = qlonglong(*x);
        const qlonglong d = qlonglong(*y);
        return QVariant(op == QLatin1String("div") ? n / d : n % d);
    }
    return std::nullopt;
}

std::optional<QVariant> binary(ExprNode::Op code, const QString& op, const QVariant& a, const QVariant& b)
{
    using Op = ExprNode::Op;
    // Relies on Equal through GreaterEqual being consecutive in the enum.
    if (code >= Op::Equal && code <= Op::GreaterEqual) {
        const auto c = compare(a, b);
        if (!c)
            return std::nullopt;
        switch (code) {
        case Op::Equal: return QVariant(*c == 0);
        case Op::NotEqual: return QVariant(*c != 0);
        case Op::Less: return QVariant(*c < 0);
        case Op::Greater: return QVariant(*c > 0);
        case Op::LessEqual: return QVariant(*c <= 0);
        default: return QVariant(*c >= 0);
        }
    }
    if (code == Op::Other)
        return other(op, a, b);
    // Plus with text on either side joins the plain texts of both, so 'No ' + 5 gives the text
    // followed by 5 as ValueFormatter::plain writes it; minus never treats text this way.
    if ((code == Op::Plus && (isText(a) || isText(b))))
        return QVariant(ValueFormatter::plain(a) + ValueFormatter::plain(b));
    if ((code == Op::Plus || code == Op::Minus) && (isDateLike(a) || isDateLike(b)))
        return dateArithmetic(op, a, b);
    // Whole numbers stay whole, but for a division.
    if (isIntegral(a) && isIntegral(b)) {
        // Divide leaves this switch, so 7 / 2 yields 3.5 below.
        switch (code) {
        case Op::Plus: return QVariant(integerOf(a) + integerOf(b));
        case Op::Minus: return QVariant(integerOf(a) - integerOf(b));
        case Op::Times: return QVariant(integerOf(a) * integerOf(b));
        default: break;
        }
    }
    const auto x = asNumber(a);
    const auto y = asNumber(b);
    if (!x || !y)
        return std::nullopt;
    // Given the earlier returns, any code left after this switch is Divide.
    switch (code) {
    case Op::Plus: return QVariant(*x + *y);
    case Op::Minus: return QVariant(*x - *y);
    case Op::Times: return QVariant(*x * *y);
    default: break;
    }
    // Divide
    if (*y == 0.0)
        return std::nullopt;
    return QVariant(*x / *y);
}


} // namespace

bool ExpressionEvaluator::isAggregate(const ExprNode& node)
{
    static const QStringList names {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                    QStringLiteral("MIN"), QStringLiteral("MAX")};
    // A Call node whose function field is empty falls back to its trimmed, upper-cased name.
    return node.kind == ExprNode::Kind::Call
        && names.contains(node.function.isEmpty() ? node.name.trimmed().toUpper() : node.function);
}

void ExpressionEvaluator::visit(const ExprNode& node, const std::function<void(const ExprNode&)>& visitor)
{
    // Pre-order: the node first, then its arguments left to right; null arguments are skipped.
    visitor(node);
    for (const ExprPtr& arg : node.args)
        if (arg)
            visit(*arg, visitor);
}

std::optional<QVariant> ExpressionEvaluator::evaluate(const ExprNode& node, ExpressionContext& context)
{
    switch (node.kind) {
    case ExprNode::Kind::Literal:
        return node.value;
    case ExprNode::Kind::Field:
        return context.fieldOf(node);
    case ExprNode::Kind::Variable:
        return context.variableOf(node);
    case ExprNode::Kind::Call:
        // Aggregates need the rows being totalled, which only the context has.
        if (isAggregate(node))
            return context.aggregate(node);
        return ReportFunctions::call(node, context);
    case ExprNode::Kind::Not: {
        const auto v = evaluate(*node.args.at(0), context);
        if (!v)
            return std::nullopt;
        if (isBool(*v))
            return QVariant(!v->toBool());
        // On a whole number, not is the bitwise complement: not 5 gives -6.
        if (isIntegral(*v))
            return QVariant(~v->toLongLong());
        return std::nullopt;
    }
    case ExprNode::Kind::Negate: {
        const auto v = evaluate(*node.args.at(0), context);
        if (!v)
            return std::nullopt;
        // Whole numbers negate as qlonglong; anything else goes through asNumber, so an empty
        // value negates to zero and text gives nothing.
        if (isIntegral(*v))
            return QVariant(-v->toLongLong());
        const auto n = asNumber(*v);
        return n ? std::optional<QVariant>(QVariant(-*n)) : std::nullopt;
    }
    case ExprNode::Kind::Binary: {
        const Operand a = operand(*node.args.at(0), context);
        // The right operand is evaluated only when the left one gave a value; a failing side makes
        // the whole node nothing.
        const Operand b = a ? operand(*node.args.at(1), context) : Operand();
        if (!a || !b)
            return std::nullopt;
        return binary(node.op, node.name, *a, *b);
    }
    }
    return std::nullopt;
}

Operand ExpressionEvaluator::operand(const ExprNode& node, ExpressionContext& context)
{
    // For fields and variables the context may lend the value it already holds; only when it
    // returns null is the node evaluated, through fieldOf or variableOf.
    if (node.kind == ExprNode::Kind::Field)
        if (const QVariant* stored = context.storedFieldOf(node))
            return Operand::lent(*stored);
    if (node.kind == ExprNode::Kind::Variable)
        if (const QVariant* stored = context.storedVariableOf(node))
            return Operand::lent(*stored);
    return evaluate(node, context);
}
