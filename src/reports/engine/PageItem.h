#pragma once

#include "reports/engine/ItemStyle.h"

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <memory>

// One positioned item of a prepared page. Coordinates are pixels at 96 per
// inch from the paper's top-left corner.
struct PageItem
{
    enum class Kind { Text, Line, Box, Picture };

    // A report holds millions of items: the members stand largest first, so
    // that no padding lies between them.
    QRectF rect;
    QLineF line;            // Line
    QString text;           // Text: as it reads, without markup
    QString html;           // Text: the same as rich text when the memo uses HTML tags, else empty
    QByteArray image;       // Picture: the encoded image
    Kind kind = Kind::Text;
    ShapeKind shape = ShapeKind::Rectangle;    // Box
    bool keepAspectRatio = true;
    bool stretchPicture = true;     // Picture: scaled to its frame, else at its own size
    bool centerPicture = false;     // Picture: in the middle of its frame, else at its top-left corner

    // Text: font, frame, fill, alignment; Box: frame and fill; Line: frame
    // colour and width. The items printed from one object share their style,
    // so a prepared report of many rows holds few of them.
    const ItemStyle& style() const { return style_ ? *style_ : plainStyle(); }
    // The item's own style to change; others sharing it keep theirs.
    ItemStyle& editStyle();
    void setStyle(std::shared_ptr<ItemStyle> style) { style_ = std::move(style); }

    bool operator==(const PageItem& other) const;

private:
    static const ItemStyle& plainStyle();

    std::shared_ptr<ItemStyle> style_;   // null: the plain style
};

// Every member moves in memory as its bytes, so a page's list of items grows
// without copying each item.
Q_DECLARE_TYPEINFO(PageItem, Q_RELOCATABLE_TYPE);
