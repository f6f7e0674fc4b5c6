/*
 * Evaluates the built-in functions of report expressions. call() handles IIF itself, evaluating
 * only the chosen branch, and does the same for DATE, TIME and NOW, which read the context's
 * variables. Every other name is looked up in a static table of argument counts and lambdas, with
 * all arguments evaluated first. An unknown name, a wrong count or a failed argument yields no
 * value. number() and moment() convert arguments for the lambdas.
 */
#include "reports/engine/ReportFunctions.h"

#include "reports/engine/DelphiDateTimeFormat.h"
#include "reports/engine/DelphiNumberFormat.h"
#include "reports/engine/ExpressionContext.h"
#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/ValueFormatter.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <cfenv>
#include <cmath>
#include <functional>

namespace {

using Args = QList<QVariant>;
using Function = std::function<std::optional<QVariant>(const Args&)>;

bool isIntegral(const QVariant& v)
{
    // ABS keeps these types whole. Any other numeric type, ULongLong included, goes through
    // double.
    const int id = v.metaType().id();
    return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::Short
        || id == QMetaType::Long;
}

std::optional<double> number(const QVariant& v)
{
    // Null and invalid values count as 0, so an empty field reads as 0 instead of failing the
    // call.
    if (v.isNull() || !v.isValid())
        return 0.0;
    if (ValueFormatter::isNumber(v))
        return v.toDouble();
    return std::nullopt;
}

std::optional<QDateTime> moment(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        // A date becomes its midnight. A time is put on 30 December 1899, the zero day of Delphi
        // date-times, so both can go through the date-time formats.
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QDateTime:
        return v.toDateTime();
    default:
        return std::nullopt;
    }
}

const QLocale& turkish()
{
    // Upper- and lower-casing follow Turkish rules; for example, i becomes İ rather than I.
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// The functions by their upper-case name, with the count of their arguments.
struct Entry
{
    int arguments;
    Function body;
};

const QHash<QString, Entry>& functions()
{
    // Built once on first use. Names are upper case, and call() requires the argument count to
    // match exactly.
    static const QHash<QString, Entry> table {
        {QStringLiteral("INTTOSTR"), {1, [](const Args& a) -> std::optional<QVariant> {
             const auto n = number(a[0]);
             if (!n)
                 return std::nullopt;
             // The conversion to qlonglong truncates toward zero, so 2.7 gives 2 and -2.7 gives
             // -2.
             return QString::number(qlonglong(*n));
         }}},
        {QStringLiteral("FLOATTOSTR"), {1, [](const Args& a) -> std::optional<QVariant> {
             const auto n = number(a[0]);
             if (!n)
                 return std::nullopt;
             return DelphiNumberFormat::plain(*n);
         }}},
        {QStringLiteral("STRTOINT"), {1, [](const Args& a) -> std::optional<QVariant> {
             bool ok = false;
             // Surrounding spaces are allowed, but anything else in the text fails the call; ' 42
             // ' gives 42, while '4x' gives no value.
             const qlonglong n = a[0].toString().trimmed().toLongLong(&ok);
             if (!ok)
                 return std::nullopt;
             return n;
         }}},
        {QStringLiteral("ROUND"), {1, [](const Args& a) -> std::optional<QVariant> {
             // Halves go to the even neighbour, as the script's Round does.
             const auto n = number(a[0]);
             if (!n)
                 return std::nullopt;
             // The caller's rounding mode is restored afterwards. In the nearest mode, 2.5 gives 2
             // and 3.5 gives 4.
             const int mode = std::fegetround();
             std::fesetround(FE_TONEAREST);
             const double r = std::nearbyint(*n);
             std::fesetround(mode);
             return qlonglong(r);
         }}},
        {QStringLiteral("TRUNC"), {1, [](const Args& a) -> std::optional<QVariant> {
             const auto n = number(a[0]);
             if (!n)
                 return std::nullopt;
             return qlonglong(std::trunc(*n));
         }}},
        {QStringLiteral("ABS"), {1, [](const Args& a) -> std::optional<QVariant> {
             // ABS of an integer stays an integer. Anything else goes through number(), so a null
             // gives 0.0.
             if (isIntegral(a[0]))
                 return qAbs(a[0].toLongLong());
             const auto n = number(a[0]);
             if (!n)
                 return std::nullopt;
             return std::abs(*n);
         }}},
        {QStringLiteral("FORMATFLOAT"), {2, [](const Args& a) -> std::optional<QVariant> {
             const auto n = number(a[1]);
             if (!n)
                 return std::nullopt;
             return DelphiNumberFormat::formatFloat(a[0].toString(), *n, DelphiNumberFormat::Separators());
         }}},
        {QStringLiteral("FORMATDATETIME"), {2, [](const Args& a) -> std::optional<QVariant> {
             const auto m = moment(a[1]);
             if (!m)
                 return std::nullopt;
             return DelphiDateTimeFormat::format(a[0].toString(), *m);
         }}},
        {QStringLiteral("DATETOSTR"), {1, [](const Args& a) -> std::optional<QVariant> {
             const auto m = moment(a[0]);
             if (!m)
                 return std::nullopt;
             return DelphiDateTimeFormat::shortDate(m->date());
         }}},
        {QStringLiteral("TIMETOSTR"), {1, [](const Args& a) -> std::optional<QVariant> {
             const auto m = moment(a[0]);
             if (!m)
                 return std::nullopt;
             return DelphiDateTimeFormat::longTime(m->time());
         }}},
        {QStringLiteral("COPY"), {3, [](const Args& a) -> std::optional<QVariant> {
             const auto from = number(a[1]);
             const auto count = number(a[2]);
             if (!from || !count)
                 return std::nullopt;
             // Positions are 1-based, a start below 1 counts as 1, and a negative count as 0. For
             // example, COPY('ABCDE', 2, 3) gives 'BCD'.
             const qsizetype start = qMax<qsizetype>(1, qsizetype(*from)) - 1;
             return a[0].toString().mid(start, qMax<qsizetype>(0, qsizetype(*count)));
         }}},
        {QStringLiteral("LENGTH"), {1, [](const Args& a) -> std::optional<QVariant> {
             return qlonglong(a[0].toString().size());
         }}},
        {QStringLiteral("UPPERCASE"), {1, [](const Args& a) -> std::optional<QVariant> {
             return turkish().toUpper(a[0].toString());
         }}},
        {QStringLiteral("LOWERCASE"), {1, [](const Args& a) -> std::optional<QVariant> {
             return turkish().toLower(a[0].toString());
         }}},
        {QStringLiteral("TRIM"), {1, [](const Args& a) -> std::optional<QVariant> {
             return a[0].toString().trimmed();
         }}},
        {QStringLiteral("POS"), {2, [](const Args& a) -> std::optional<QVariant> {
             // The first argument is searched for in the second. indexOf's -1 for not found
             // becomes 0, and found positions are 1-based.
             return qlonglong(a[1].toString().indexOf(a[0].toString()) + 1);
         }}},
    };
    return table;
}

} // namespace

std::optional<QVariant> ReportFunctions::call(const ExprNode& node, ExpressionContext& context)
{
    // A node with a resolved function name uses it as is. Otherwise its name is trimmed and
    // upper-cased, so calls are case-insensitive.
    const QString name = node.function.isEmpty() ? node.name.trimmed().toUpper() : node.function;
    const auto argumentCount = node.args.size();
    if (name == QLatin1String("IIF")) {
        // Only the branch chosen is evaluated.
        if (argumentCount != 3)
            return std::nullopt;
        const auto condition = ExpressionEvaluator::evaluate(*node.args.at(0), context);
        if (!condition || condition->metaType().id() != QMetaType::Bool)
            return std::nullopt;
        return ExpressionEvaluator::evaluate(*node.args.at(condition->toBool() ? 1 : 2), context);
    }
    if (name == QLatin1String("DATE") || name == QLatin1String("TIME") || name == QLatin1String("NOW"))
        return argumentCount == 0 ? context.variable(name) : std::nullopt;

    const auto it = functions().constFind(name);
    // An unknown name or a wrong argument count gives no value before any argument is evaluated.
    if (it == functions().cend() || qsizetype(it->arguments) != qsizetype(argumentCount))
        return std::nullopt;
    Args args;
    for (const ExprPtr& arg : node.args) {
        const auto value = ExpressionEvaluator::evaluate(*arg, context);
        if (!value)
            return std::nullopt;
        args << *value;
    }
    return it->body(args);
}
