#pragma once

#include "reports/engine/DisplayFormat.h"
#include "reports/engine/ItemStyle.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

// One object of a band as the template describes it. The rectangle is
// relative to the band, in pixels at 96 per inch.
struct TemplateObject
{
    // Placeholder: an object of a class the engine does not draw; a thin frame
    // with its name stands where it was designed.
    enum class Kind { Memo, SysMemo, Line, Shape, Picture, Placeholder };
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
    Stretch stretch = Stretch::DontStretch;
    Shift shift = Shift::Always;

    // Lines and shapes
    bool diagonal = false;
    ShapeKind shape = ShapeKind::Rectangle;

    // Pictures: the encoded image (PNG, JPEG, BMP) and how it fills its frame.
    QByteArray picture;
    bool keepAspectRatio = true;
    bool stretchPicture = true;
};
