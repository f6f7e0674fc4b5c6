#include "common/InvoiceCurrencyFormat.h"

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
