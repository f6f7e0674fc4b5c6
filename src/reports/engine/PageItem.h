#pragma once

#include "reports/engine/ItemStyle.h"

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <QString>

// One positioned item of a prepared page. Coordinates are pixels at 96 per
// inch from the paper's top-left corner.
struct PageItem
{
    enum class Kind { Text, Line, Box, Picture };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text;           // Text: as it reads, without markup
    QString html;           // Text: the same as rich text when the memo uses HTML tags, else empty
    ItemStyle style;        // Text: font, frame, fill, alignment; Box: frame and fill; Line: frame colour and width
    QLineF line;            // Line
    ShapeKind shape = ShapeKind::Rectangle;    // Box
    QByteArray image;       // Picture: the encoded image
    bool keepAspectRatio = true;
    bool stretchPicture = true;     // Picture: scaled to its frame, else at its own size
    bool centerPicture = false;     // Picture: in the middle of its frame, else at its top-left corner

    bool operator==(const PageItem&) const = default;
};

// Every member moves in memory as its bytes, so a page's list of items grows
// without copying each item.
Q_DECLARE_TYPEINFO(PageItem, Q_RELOCATABLE_TYPE);
