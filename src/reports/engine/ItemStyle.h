#pragma once

#include <QColor>
#include <QFont>
#include <QSharedData>
#include <QString>

// How a printed object looks: shared by the template objects and the items of
// a prepared page. Lengths are pixels at 96 per inch, as in the templates.

enum class HAlign { Left, Right, Center, Block };
enum class VAlign { Top, Center, Bottom };
enum class ShapeKind : quint8 { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond, Diagonal1, Diagonal2 };

// Frame side bits as the templates write them.
enum FrameSide { FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8 };

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    int pixelHeight = 13;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;

    QFont toFont() const;
    bool operator==(const FontSpec&) const = default;
};

// AltDot: every other pixel; Square: square dots as wide as the line.
enum class FrameStyle { Solid, Dash, Dot, DashDot, DashDotDot, Double, AltDot, Square };

struct FrameSpec
{
    int sides = 0;
    qreal width = 1.0;
    QColor color = Qt::black;
    FrameStyle style = FrameStyle::Solid;
    // Colours, line styles and widths of single sides (left, right, top,
    // bottom); invalid or negative: the frame's own. Kept small: a prepared
    // report holds a style in each of its items.
    QColor sideColors[4];
    qint8 sideStyles[4] = {-1, -1, -1, -1};     // FrameStyle values
    float sideWidths[4] = {-1, -1, -1, -1};

    QColor sideColor(FrameSide side) const;
    FrameStyle sideStyle(FrameSide side) const;
    qreal sideWidth(FrameSide side) const;
    // Every side drawn alike.
    bool uniform() const;

    bool operator==(const FrameSpec&) const = default;
};

struct ItemStyle
{
    FontSpec font;
    FrameSpec frame;
    QColor fill;            // invalid: transparent
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    qreal gapX = 2.0;
    qreal gapY = 1.0;
    qreal extraLeading = 0;     // pixels added between the lines of a text beyond the font's own spacing
    int rotation = 0;           // texts: degrees counter-clockwise (0, 90, 180, 270) about the middle of the frame

    bool operator==(const ItemStyle&) const = default;
};

// A style shared by the items printed from one object, counted in itself:
// an item keeps one pointer to it.
struct SharedItemStyle : QSharedData
{
    explicit SharedItemStyle(const ItemStyle& from = ItemStyle())
        : style(from)
    {
    }
    ItemStyle style;
};
using ItemStylePtr = QExplicitlySharedDataPointer<SharedItemStyle>;

inline ItemStylePtr makeItemStyle(const ItemStyle& style = ItemStyle())
{
    return ItemStylePtr(new SharedItemStyle(style));
}
