#pragma once

#include "invoicing/designer/InvoiceLayout.h"

#include <QFont>

// The fonts of the invoice fields. The forms were laid out with Courier New
// and MS Sans Serif; where those are missing, the fonts with the same metrics
// stand in: Liberation Mono (metric twin of Courier New), then DejaVu Sans
// Mono; Liberation Sans (metric twin of Arial, the TrueType successor of MS
// Sans Serif), then DejaVu Sans.
namespace InvoiceFonts {

// A font of `families` whose character cell (ascent plus descent) is at most
// `cellHeight` pixels, as large as that allows.
QFont forCell(const QStringList& families, int cellHeight);

QFont typewriter(int cellHeight);
QFont sans(int cellHeight);
QFont of(InvoiceLayout::FontKind kind);
// The font the printed texts are measured in before deciding to wrap them:
// the typewriter font, 11 pixels high.
QFont measuring();

} // namespace InvoiceFonts
