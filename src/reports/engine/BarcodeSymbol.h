#pragma once

#include "reports/engine/PageItem.h"

#include <QList>
#include <QString>

struct TemplateObject;

// Draws barcodes and QR codes as filled rectangles (and the human-readable
// line as texts) through the barcode library. 1D symbols fill their frame;
// 2D symbols stay square at the largest size that fits, placed as the
// object's horizontal alignment says.
class BarcodeSymbol
{
public:
    // The library's symbology for a bar type of the templates, or 0 when the
    // engine does not draw that type.
    static int symbology(const QString& barType);

    // The items that draw `data` in the object's frame (relative to its band);
    // empty with *error set when the data cannot be encoded.
    static QList<PageItem> items(const TemplateObject& object, const QString& data, QString* error);
};
