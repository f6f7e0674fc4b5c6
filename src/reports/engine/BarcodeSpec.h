#pragma once

#include <QString>

// A barcode or a two-dimensional code as the template describes it. The
// encoded value comes from the object's data field, its expression or its
// text (which may hold bracketed expressions), in that order.
struct BarcodeSpec
{
    QString barType;        // as the template writes it: bcCodeEAN13, bcCode128, bcCodeQR…
    QString expression;
    int rotation = 0;       // 0, 90, 180 or 270 degrees, counter-clockwise
    bool showText = true;   // the human-readable line under the bars
    bool calcCheckSum = false;
    QString errorLevel;     // QR codes: ecL, ecM, ecQ, ecH
    bool twoDimensional = false;
};
