/*
 * Turns the colour texts of templates into QColor. A decimal number, or a hexadecimal one after a
 * $, goes through fromNumber, which reads the low three bytes as red, green and blue or sends
 * negative and high-byte values to the system-colour table. Any other text is looked up by its
 * lower-case name, and unknown names give the caller's fallback.
 */
#include "reports/engine/DelphiColor.h"

#include <QHash>

namespace {

// Windows system colours by their index, with the usual light-theme values.
QColor systemColor(int index)
{
    // Only the low byte of a system colour number reaches this switch; an index that is not listed
    // gives black.
    switch (index) {
    case 5: return Qt::white;                 // clWindow
    case 8: return Qt::black;                 // clWindowText
    case 15: return QColor(0xF0, 0xF0, 0xF0);  // clBtnFace
    case 16: return QColor(0xA0, 0xA0, 0xA0);  // clBtnShadow
    case 17: return QColor(0x6D, 0x6D, 0x6D);  // clGrayText
    case 18: return Qt::black;                // clBtnText
    case 13: return QColor(0x33, 0x99, 0xFF);  // clHighlight
    case 14: return Qt::white;                // clHighlightText
    default: return Qt::black;
    }
}

const QHash<QString, QColor>& namedColors()
{
    // Built once on first use; the keys are lower case because parse lowers the text before it
    // looks a name up.
    static const QHash<QString, QColor> names {
        {QStringLiteral("clblack"), QColor(0, 0, 0)},
        {QStringLiteral("clmaroon"), QColor(0x80, 0, 0)},
        {QStringLiteral("clgreen"), QColor(0, 0x80, 0)},
        {QStringLiteral("clolive"), QColor(0x80, 0x80, 0)},
        {QStringLiteral("clnavy"), QColor(0, 0, 0x80)},
        {QStringLiteral("clpurple"), QColor(0x80, 0, 0x80)},
        {QStringLiteral("clteal"), QColor(0, 0x80, 0x80)},
        {QStringLiteral("clgray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("clsilver"), QColor(0xC0, 0xC0, 0xC0)},
        {QStringLiteral("clred"), QColor(0xFF, 0, 0)},
        {QStringLiteral("cllime"), QColor(0, 0xFF, 0)},
        {QStringLiteral("clyellow"), QColor(0xFF, 0xFF, 0)},
        {QStringLiteral("clblue"), QColor(0, 0, 0xFF)},
        {QStringLiteral("clfuchsia"), QColor(0xFF, 0, 0xFF)},
        {QStringLiteral("claqua"), QColor(0, 0xFF, 0xFF)},
        {QStringLiteral("clwhite"), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("clwindow"), systemColor(5)},
        {QStringLiteral("clwindowtext"), systemColor(8)},
        {QStringLiteral("clbtnface"), systemColor(15)},
    };
    return names;
}

} // namespace

QColor DelphiColor::fromNumber(qint64 value)
{
    if (value == 0x1FFFFFFF || value == 0x20000000)  // clNone, clDefault
        return QColor();
    // A negative value or any bit in the top byte marks a system colour, and its low byte is the
    // index: 0x8000000F gives index 15.
    if (value < 0 || (value & 0xFF000000) != 0)       // system colour
        return systemColor(static_cast<int>(value & 0xFF));
    // The low byte is red and the third byte is blue: 0x0000FF gives red and 0xFF0000 gives blue.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor DelphiColor::parse(const QString& text, const QColor& fallback)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return fallback;
    bool ok = false;
    // Text after a $ is read as hexadecimal and other text as decimal; text that is not a number
    // goes on to the names.
    qint64 number = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (ok)
        return fromNumber(number);
    const QString lower = t.toLower();
    if (lower == QLatin1String("clnone") || lower == QLatin1String("cldefault"))
        return QColor();
    // An unknown name gives the fallback, not an invalid colour.
    return namedColors().value(lower, fallback);
}
