/*
 * Holds the currency symbols and separators that invoice amounts are written with, in one
 * process-wide instance returned by current(). useRegional and useCurrency overwrite all four
 * fields, and number, format and displayFormat only read them.
 */
#include "common/InvoiceCurrencyFormat.h"

#include "common/Cp1254.h"
#include "common/Money.h"

InvoiceCurrencyFormat& InvoiceCurrencyFormat::current()
{
    // A function-local static, created on the first call and shared by every later one.
    static InvoiceCurrencyFormat format;
    return format;
}

void InvoiceCurrencyFormat::useRegional(const QLocale& regional)
{
    decimalSeparator = regional.decimalPoint();
    groupSeparator = regional.groupSeparator();
    minorSymbol = K::DefaultMinorSymbol;
    const QString iso = regional.currencySymbol(QLocale::CurrencyIsoCode);
    // Lira is matched by ISO code, so it takes the fixed symbol whatever sign the locale supplies.
    if (iso == u"TRY") {
        majorSymbol = K::LiraSymbol;
        return;
    }
    majorSymbol = regional.currencySymbol();
    // A locale sign that the code page cannot store falls back to the ISO code, so the stored
    // words stay encodable.
    if (!Cp1254::canEncode(majorSymbol))
        majorSymbol = iso;
}

void InvoiceCurrencyFormat::useCurrency(const QString& major, const QString& minor, const QLocale& regional)
{
    decimalSeparator = regional.decimalPoint();
    groupSeparator = regional.groupSeparator();
    majorSymbol = major;
    minorSymbol = minor;
}

QString InvoiceCurrencyFormat::number(double value) const
{
    // Only the first character of the separator is used, and an empty one becomes a point.
    const QChar separator = decimalSeparator.isEmpty() ? QChar(u'.') : decimalSeparator.front();
    if (const auto hundredths = Decimal::fromMoney(value, 2))
        return Decimal::format(*hundredths, 2, separator, true, groupSeparator);
    // Hundredths beyond 64 bits print in scientific form with two decimals. For example, 1e20
    // gives "1.00e+20" with the point replaced by the separator.
    return QString::number(value, 'e', 2).replace(u'.', separator);
}

QString InvoiceCurrencyFormat::format(double value) const { return number(value) + u' ' + majorSymbol; }

QString InvoiceCurrencyFormat::displayFormat() const { return QStringLiteral("#,##0.00 ") + majorSymbol; }
