#pragma once

#include "reports/engine/DisplayFormat.h"

#include <QString>
#include <QVariant>

// The printed text of a value: under a memo's display format, under a field's
// own Delphi format, or plain (numbers with a decimal comma, dates dd.mm.yyyy).
class ValueFormatter
{
public:
    static QString format(const QVariant& value, const DisplayFormat& format);
    static QString withFieldFormat(const QVariant& value, const QString& fieldFormat);
    static QString plain(const QVariant& value);
    static bool isNumber(const QVariant& value);
    static bool isZero(const QVariant& value);
    // Whether plain() prints the value without a line break whatever it
    // holds: nothing, a number, a truth value, a date or a time.
    static bool printsWithoutLineBreaks(const QVariant& value);
};
