#include "reports/engine/ItemStyle.h"

namespace {

int sideIndex(FrameSide side)
{
    return side == FrameLeft ? 0 : side == FrameRight ? 1 : side == FrameTop ? 2 : 3;
}

} // namespace

QColor FrameSpec::sideColor(FrameSide side) const
{
    const int index = sideIndex(side);
    return sideColors[index].isValid() ? sideColors[index] : color;
}

FrameStyle FrameSpec::sideStyle(FrameSide side) const
{
    const qint8 s = sideStyles[sideIndex(side)];
    return s >= 0 ? static_cast<FrameStyle>(s) : style;
}

qreal FrameSpec::sideWidth(FrameSide side) const
{
    const qreal w = sideWidths[sideIndex(side)];
    return w >= 0 ? w : width;
}

bool FrameSpec::uniform() const
{
    for (FrameSide side : {FrameLeft, FrameRight, FrameTop, FrameBottom})
        if (sideColor(side) != color || sideStyle(side) != style || sideWidth(side) != width)
            return false;
    return true;
}

QFont FontSpec::toFont() const
{
    QFont font(family);
    font.setPixelSize(qMax(1, pixelHeight));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    font.setKerning(false);
    return font;
}
