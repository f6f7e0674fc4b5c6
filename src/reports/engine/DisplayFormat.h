#pragma once

#include <QChar>
#include <QString>

// How a memo shows the values of its expressions: the kind and the Delphi
// format string of the template ("%2.2n", "#,##0.00", "dd.mm.yyyy").
struct DisplayFormat
{
    enum class Kind { Text, Numeric, DateTime, Boolean };

    Kind kind = Kind::Text;
    QString formatStr;
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');

    bool isSet() const { return kind != Kind::Text; }
};
