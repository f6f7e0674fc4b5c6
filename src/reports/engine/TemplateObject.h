#pragma once

#include "reports/engine/BarcodeSpec.h"
#include "reports/engine/ChartSpec.h"
#include "reports/engine/DisplayFormat.h"
#include "reports/engine/ItemStyle.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

// A condition under which an object or a band looks different: another fill
// (row shading: "<Line#> mod 2 = 0"), another font, or not printed at all.
struct Highlight
{
    QString condition;      // an expression, sometimes in brackets
    bool applyFill = true;
    QColor fill;            // invalid: transparent
    bool applyFont = false;
    FontSpec font;
    bool visible = true;
};

// One object of a band as the template describes it. The rectangle is
// relative to the band, in pixels at 96 per inch.
struct TemplateObject
{
    // Placeholder: an object of a class the engine does not draw; a thin frame
    // with its name stands where it was designed.
    enum class Kind { Memo, SysMemo, Line, Shape, Picture, Barcode, Chart, Placeholder };
    enum class Stretch { DontStretch, ActualHeight, MaxHeight };
    enum class Shift { Always, DontShift, WhenOverlapped };

    Kind kind = Kind::Memo;
    QString className;      // the element's class as the template writes it
    QString name;
    QRectF rect;
    bool visible = true;

    // Memos
    QString text;
    bool allowExpressions = true;
    bool htmlTags = false;  // <b>, <i>, <u>, <font color>, <br> in the text format it
    bool hideZeros = false;
    DisplayFormat displayFormat;
    QString dataSet;
    QString dataField;

    ItemStyle style;
    QList<Highlight> highlights;   // the first whose condition holds applies
    Stretch stretch = Stretch::DontStretch;
    Shift shift = Shift::Always;

    // Lines and shapes
    bool diagonal = false;
    ShapeKind shape = ShapeKind::Rectangle;

    // Pictures: the encoded image (PNG, JPEG, BMP) and how it fills its frame.
    QByteArray picture;
    bool keepAspectRatio = true;
    bool stretchPicture = true;
    bool centerPicture = false;

    // Barcodes and QR codes
    BarcodeSpec barcode;
    // Charts
    ChartSpec chart;
};
