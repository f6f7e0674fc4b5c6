#pragma once

#include "db/dataset/DatasetTypes.h"
#include "widgets/EditMask.h"

#include <QVariant>

// Conversion between the text of a masked edit and the value of the column
// it edits. Dates are typed day, month, year ("!99/99/0000": 12.03.2026 on a
// Turkish machine; the month first where the locale writes it first, as in
// the US: 03/12/2026), times hours and minutes ("!90:00": 9:30); other
// columns take the mask's stored text (separators included when the mask
// says so).
namespace MaskedValue {

// The value a masked text stands for: null when nothing is typed.
// DBEditError with a Turkish message naming `label` when the text is typed
// only half-way ("12.05.199_") or complete but no value of the type
// ("31.02.2027", "25:00").
QVariant parse(const EditMask& mask, const QString& display, FieldType type, const QString& label);

// The masked text that shows a value (null: the blank mask). `plainText` is
// the column's own edit text, used for columns that are neither dates nor times.
QString format(const EditMask& mask, const QVariant& value, FieldType type, const QString& plainText);

} // namespace MaskedValue
