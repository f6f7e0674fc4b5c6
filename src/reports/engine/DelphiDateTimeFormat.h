#pragma once

#include <QDateTime>
#include <QString>

// Dates and times written the way Delphi's FormatDateTime writes them, with
// the Turkish settings: "dd.mm.yyyy", "hh:nn:ss", Turkish day and month names.
class DelphiDateTimeFormat
{
public:
    static QString format(const QString& pattern, const QDateTime& value);
    // A date and a time of day as they stand, with no zone to look up.
    static QString format(const QString& pattern, const QDate& date, const QTime& time);

    static QString shortDate(const QDate& date);     // dd.mm.yyyy
    static QString longTime(const QTime& time);      // hh:nn:ss
    static QString shortTime(const QTime& time);     // hh:nn
};
