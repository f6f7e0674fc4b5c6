#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

#include <optional>

// Numbers written the way Delphi's Format and FormatFloat write them, with the
// separators of the memo (Turkish: decimal comma, thousands point).
class DelphiNumberFormat
{
public:
    struct Separators
    {
        QChar decimal = QLatin1Char(',');
        QChar thousands = QLatin1Char('.');   // null: no grouping
    };

    // Format() with one argument: "%2.2n", "%d", "Toplam: %.2f". Nothing when
    // the format string is not one the engine understands.
    static std::optional<QString> format(const QString& specifier, const QVariant& value, Separators separators);
    // FormatFloat(): "#,##0.00", "0.###", "#,##0.00;(#,##0.00);Sıfır".
    static QString formatFloat(const QString& pattern, double value, Separators separators);
    // FloatToStr(): up to fifteen significant digits, no grouping.
    static QString plain(double value, QChar decimal = QLatin1Char(','));

private:
    static QString fixed(double value, int decimals, Separators separators, bool group);
    static QString group(const QString& digits, QChar thousands);
};
