#include "common/InvoiceCurrencyFormat.h"

#include "common/Cp1254.h"
#include "common/Money.h"

InvoiceCurrencyFormat& InvoiceCurrencyFormat::current()
{
    static InvoiceCurrencyFormat format;
    return format;
}

void InvoiceCurrencyFormat::useRegional(const QLocale& regional)
{
    decimalSeparator = regional.decimalPoint();
    majorSymbol = regional.currencySymbol();
    // The words that carry the symbol are stored in the Turkish code page: a
    // sign it lacks (the lira's ₺) gives way to the currency's ISO code.
    if (!Cp1254::canEncode(majorSymbol))
        majorSymbol = regional.currencySymbol(QLocale::CurrencyIsoCode);
}

void InvoiceCurrencyFormat::useCurrency(const QString& major, const QString& minor, const QLocale& regional)
{
    decimalSeparator = regional.decimalPoint();
    majorSymbol = major;
    minorSymbol = minor;
}

QString InvoiceCurrencyFormat::format(double value) const
{
    const QChar separator = decimalSeparator.isEmpty() ? QChar(u'.') : decimalSeparator.front();
    const auto hundredths = Decimal::fromDouble(value, 2);
    QString number;
    if (hundredths)
        number = Decimal::format(*hundredths, 2, separator, false);
    else
        number = QString::number(value, 'e', 2).replace(u'.', separator);
    return number + u' ' + majorSymbol;
}

QString InvoiceCurrencyFormat::displayFormat() const { return QStringLiteral("#.00 ") + majorSymbol; }
