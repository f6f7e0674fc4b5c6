#pragma once

#include "db/dataset/DatasetTypes.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QVariant>

class Field;

// What a user types into a field, read by the program's locale (QLocale(),
// see RegionalFormats), and the Turkish messages that refuse what cannot be
// stored. Every refusal is a DBEditError whose message names the field by its
// label and quotes what it holds, so the user knows where and what to correct.
namespace TypedValue {

// The text typed into an unmasked edit as a value of the field's type: a
// number by the locale's separators ("1.234,56" in Turkish), a date in the
// locale's order, a time, or the text itself. An empty text is no value.
// DBEditError (a Turkish message naming the field) when it is no value of
// the type or out of the column's range.
QVariant read(const Field& field, const QString& text);

// Whether `c` can stand in a number of that column type as the user types
// it: a digit, a sign, the locale's group separator, and for a DOUBLE its
// decimal separator. Letters and other signs cannot.
bool fitsNumber(QChar c, FieldType type, const QLocale& locale = QLocale());

// The forms the messages name: "gg.aa.yyyy" (Turkish), "aa/gg/yyyy" (US);
// "ss:dd".
QString dateForm(const QLocale& locale = QLocale());
QString timeForm(const QLocale& locale = QLocale());

// The messages, for a field labelled `label` that holds `shown`.
QString incomplete(const QString& label, const QString& shown);
QString notADate(const QString& label, const QString& shown);
QString notATime(const QString& label, const QString& shown);

} // namespace TypedValue
