#pragma once

#include <QColor>
#include <QString>

// Colours as the templates write them: a Delphi TColor number (0x00BBGGRR,
// negative numbers for the system colours) or a colour name such as "clRed".
// "clNone" and an empty text give an invalid colour (transparent).
class DelphiColor
{
public:
    static QColor parse(const QString& text, const QColor& fallback = QColor());
    static QColor fromNumber(qint64 value);
};
