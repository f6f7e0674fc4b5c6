#pragma once

#include "common/ConstantsUnt.h"

#include <QLocale>
#include <QString>

// How money is shown on the invoice screens, in the amount in words and on the
// print-out: the major- and minor-unit symbols of the current invoice's currency
// and the regional decimal separator (the program's locale, see RegionalFormats:
// a comma on a Turkish machine and on one set to C/POSIX). One copy lives for the whole run
// (current()); it changes whenever the current invoice or item changes.
struct InvoiceCurrencyFormat
{
    QString majorSymbol;                       // empty until a format was applied
    QString minorSymbol = K::DefaultMinorSymbol; // "KR" until a currency was read
    QString decimalSeparator = QLocale().decimalPoint();

    static InvoiceCurrencyFormat& current();

    // An invoice without currency: the regional currency string becomes the major
    // symbol (its ISO code, "TRY", when the string has a sign the Turkish code
    // page lacks, as the lira's ₺); the minor symbol stays what the last
    // invoice with a currency left.
    void useRegional(const QLocale& regional = QLocale());
    // An invoice with a currency: its two symbols, the regional decimal separator.
    void useCurrency(const QString& major, const QString& minor, const QLocale& regional = QLocale());

    // The "#.00 <major>" display of an amount: two decimals (halves to even),
    // the decimal separator, no grouping, no zero before the separator, a space
    // and the major symbol: 1234.5 shows as "1234,50 TL", 0.5 as ",50 TL",
    // -0.5 as "-,50 TL". Values beyond the 64-bit range of hundredths show
    // in scientific notation.
    QString format(double value) const;
    // The display pattern itself, "#.00 TL".
    QString displayFormat() const;
};
