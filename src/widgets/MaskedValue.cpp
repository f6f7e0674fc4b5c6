/*
 * Converts between the text of a masked edit and the value of its column. parse reads dates and
 * times section by section into QDate or QTime, and gives every other type the mask's stored text.
 * format does the reverse and zero-fills the numbers into the mask's sections.
 * RegionalFormats::monthFirst decides the day/month order in both directions. A failure is thrown
 * as DBEditError with a TypedValue message.
 */
#include "widgets/MaskedValue.h"

#include "common/RegionalFormats.h"
#include "widgets/DBEditError.h"
#include "widgets/TypedValue.h"

#include <QDate>
#include <QTime>

namespace {

// The width is a minimum: padded(3, 2) gives "03", and a number wider than the width keeps all of
// its digits.
QString padded(int number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Puts numbers into the mask's sections, each zero-filled to its width.
QString fill(const EditMask& mask, const QList<int>& numbers)
{
    QString out = mask.blankText();
    const QList<QPair<int, int>> secs = mask.sections();
    for (int s = 0; s < secs.size() && s < numbers.size(); ++s) {
        const auto [first, last] = secs[s];
        // right() keeps only the last digits when a number is wider than its section, so 2026 in a
        // two-position section becomes "26". Extra numbers are dropped, and sections without a
        // number stay blank.
        const QString digits = padded(numbers[s], last - first + 1).right(last - first + 1);
        for (int k = 0; k < digits.size(); ++k)
            out[first + k] = digits.at(k);
    }
    return out;
}

// The numbers typed into the first `count` sections; DBEditError when one
// of them is empty or the mask is not complete.
QList<int> numbers(const EditMask& mask, const QString& display, int count, const QString& label)
{
    const QStringList texts = mask.sectionTexts(display);
    // ok carries over from one check to the next, so the first failure stops the loop.
    bool ok = mask.isComplete(display) && texts.size() >= count;
    QList<int> result;
    for (int s = 0; ok && s < count; ++s) {
        // Blanks around the digits are trimmed, so " 3" reads as 3; a section left wholly blank is
        // refused even if toInt accepted it.
        const QString t = texts[s].trimmed();
        result.append(t.toInt(&ok));
        ok = ok && !t.isEmpty();
    }
    if (!ok)
        throw DBEditError(TypedValue::incomplete(label, display));
    return result;
}

} // namespace

namespace MaskedValue {

QVariant parse(const EditMask& mask, const QString& display, FieldType type, const QString& label)
{
    // A mask nobody typed into is no value at all, not an error.
    if (mask.isEmpty(display))
        return {};
    if (type == FieldType::Date) {
        const QList<int> n = numbers(mask, display, 3, label);
        const bool monthFirst = RegionalFormats::monthFirst();
        // The third section is always the year. For "03/12/2026", monthFirst gives 12 March 2026
        // and otherwise 3 December. Day 31 in month 2 makes the date invalid.
        const QDate date(n[2], monthFirst ? n[0] : n[1], monthFirst ? n[1] : n[0]);
        if (!date.isValid())
            throw DBEditError(TypedValue::notADate(label, mask.normalized(display)));
        return date;
    }
    if (type == FieldType::Time) {
        // A mask with three or more sections reads seconds. With two sections the seconds are 0,
        // so "09:30" gives 09:30:00.
        const int count = mask.sections().size() >= 3 ? 3 : 2;
        const QList<int> n = numbers(mask, display, count, label);
        const QTime time(n[0], n[1], count == 3 ? n[2] : 0);
        if (!time.isValid())
            throw DBEditError(TypedValue::notATime(label, mask.normalized(display)));
        return time;
    }
    // Any other type must be fully typed before its stored text is taken.
    if (!mask.isComplete(display))
        throw DBEditError(TypedValue::incomplete(label, display));
    return mask.storedText(display);
}

QString format(const EditMask& mask, const QVariant& value, FieldType type, const QString& plainText)
{
    // Null, and an invalid date or time below, both show the blank mask.
    if (value.isNull())
        return mask.blankText();
    if (type == FieldType::Date) {
        const QDate d = value.toDate();
        if (!d.isValid())
            return mask.blankText();
        return RegionalFormats::monthFirst() ? fill(mask, {d.month(), d.day(), d.year()})
                                             : fill(mask, {d.day(), d.month(), d.year()});
    }
    if (type == FieldType::Time) {
        const QTime t = value.toTime();
        // Seconds are always passed, but fill drops them when the mask has only two sections.
        return t.isValid() ? fill(mask, {t.hour(), t.minute(), t.second()}) : mask.blankText();
    }
    // Columns that are neither dates nor times get their display from the mask, built from the
    // column's own edit text.
    return mask.displayFor(plainText);
}

} // namespace MaskedValue
