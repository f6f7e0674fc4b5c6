#pragma once

#include <QDateTime>
#include <QString>

// What an entry must be before it is written: an end not before its start and
// a description that fits its column. Both the editors (which keep the user on
// the page) and the store (which refuses the write) ask it.
namespace AppointmentChecks {

// The description column's width.
constexpr int DescriptionWidth = 100;

inline const QString EndBeforeStart =
    QStringLiteral("Bitiş tarihi/saati başlangıç tarihi/saatinden önce olamaz!...");
inline const QString DescriptionTooLong =
    QStringLiteral("Tanım en fazla 100 karakter olabilir!...\r\nLütfen tanımı kısaltınız.");

// The first problem of an entry, or an empty text.
QString problem(const QDateTime& start, const QDateTime& end, const QString& description);

} // namespace AppointmentChecks
