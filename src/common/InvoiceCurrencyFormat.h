#pragma once

#include "common/ConstantsUnt.h"

#include <QLocale>
#include <QString>

// How an invoice's money is written on the invoice screens, on the print-out
// and in the amount in words: the major- and minor-unit symbols of the current
// invoice's currency with the regional separators (the program's locale, see
// RegionalFormats: a comma and a point on a Turkish machine and on one set to
// C/POSIX). One copy lives for the whole run (current()); it changes whenever
// the current invoice or item changes.
struct InvoiceCurrencyFormat
{
    QString majorSymbol;                       // empty until a format was applied
    QString minorSymbol = K::DefaultMinorSymbol; // "KR" until a currency was read
    QString decimalSeparator = QLocale().decimalPoint();
    QString groupSeparator = QLocale().groupSeparator();

    static InvoiceCurrencyFormat& current();

    // An invoice without currency: the regional currency, both symbols. The
    // words that carry the symbols are stored in the Turkish code page, so the
    // lira (whose sign ₺ the code page lacks) is "TL" and "KR"; another
    // currency keeps its sign where the code page has it and its ISO code
    // otherwise, with "KR" as the minor unit.
    void useRegional(const QLocale& regional = QLocale());
    // An invoice with a currency: its two symbols, the regional separators.
    void useCurrency(const QString& major, const QString& minor, const QLocale& regional = QLocale());

    // An amount as the invoice shows and prints it: two decimals rounded from
    // its fixed-point value (Decimal::fromMoney), grouped, a space and the
    // major symbol: 1234.5 is "1.234,50 TL", 0.5 is "0,50 TL". Values beyond
    // the 64-bit range of hundredths show in scientific notation.
    QString format(double value) const;
    // The same without the symbol: "1.234,50".
    QString number(double value) const;
    // The display pattern the invoice's money fields carry, "#,##0.00 TL".
    QString displayFormat() const;
};
