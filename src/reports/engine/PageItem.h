#pragma once

#include "reports/engine/ItemStyle.h"

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <QSharedData>
#include <QString>

#include <memory>
#include <type_traits>

// One positioned item of a prepared page. Coordinates are pixels at 96 per
// inch from the paper's top-left corner.
//
// A report holds millions of items, most of them texts: an item keeps its
// frame, its text and its style, and the parts few items have (rich text, a
// picture, a line that is not its frame's diagonal) apart, shared by copies.
struct PageItem
{
    enum class Kind : quint8 { Text, Line, Box, Picture };

    QRectF rect;
    QString text;           // Text: as it reads, without markup
    Kind kind = Kind::Text;
    ShapeKind shape = ShapeKind::Rectangle;    // Box

    // Text: font, frame, fill, alignment; Box: frame and fill; Line: frame
    // colour and width. The items printed from one object share their style,
    // so a prepared report of many rows holds few of them.
    const ItemStyle& style() const { return style_ ? style_->style : plainStyle(); }
    // The item's own style to change; others sharing it keep theirs.
    ItemStyle& editStyle();
    void setStyle(ItemStylePtr style) { style_ = std::move(style); }

    // Line: from its frame's top-left to its bottom-right corner unless set
    // otherwise.
    QLineF line() const;
    void setLine(const QLineF& line);
    // Text: the same as rich text when the memo uses HTML tags, else empty.
    const QString& html() const;
    void setHtml(const QString& html);
    // Picture: the encoded image.
    const QByteArray& image() const;
    void setImage(const QByteArray& image);
    // Picture: keeps its proportions when scaled.
    bool keepAspectRatio() const { return rare_ ? rare_->keepAspectRatio : true; }
    void setKeepAspectRatio(bool keep);
    // Picture: scaled to its frame, else at its own size.
    bool stretchPicture() const { return rare_ ? rare_->stretchPicture : true; }
    void setStretchPicture(bool stretch);
    // Picture: in the middle of its frame, else at its top-left corner.
    bool centerPicture() const { return rare_ ? rare_->centerPicture : false; }
    void setCenterPicture(bool center);

    // Moves the item on its page, its line with it.
    void translate(qreal dx, qreal dy);
    void translate(const QPointF& offset) { translate(offset.x(), offset.y()); }

    bool operator==(const PageItem& other) const;

private:
    struct Rare : QSharedData
    {
        QLineF line;
        bool ownLine = false;       // the line is not the frame's diagonal
        bool keepAspectRatio = true;
        bool stretchPicture = true;
        bool centerPicture = false;
        QString html;
        QByteArray image;
    };

    static const ItemStyle& plainStyle();
    Rare& rare();

    ItemStylePtr style_;                 // null: the plain style
    QSharedDataPointer<Rare> rare_;      // null: none of the rare parts set
};

// Every member moves in memory as its bytes, so a page's list of items grows
// without copying each item; a band's items move onto their page in one go.
Q_DECLARE_TYPEINFO(PageItem, Q_RELOCATABLE_TYPE);
static_assert(std::is_nothrow_move_constructible_v<PageItem>);
