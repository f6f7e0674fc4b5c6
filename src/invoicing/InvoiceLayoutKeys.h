#pragma once

#include <QStringList>

// The invoice layout file "InvoiceLayout.ini": its section and its 56 keys,
// four per field (height, left, top, width) for the fourteen fields.
namespace InvoiceLayoutKeys {

inline const QString FileName = QStringLiteral("InvoiceLayout.ini");
inline const QString Section = QStringLiteral("frmInvoicePrintOut");

// The fourteen fields in the order their keys are written.
const QStringList& fields();
// The 56 keys: for each field "<field>_Height", "_Left", "_Top", "_Width".
const QStringList& keys();

} // namespace InvoiceLayoutKeys
