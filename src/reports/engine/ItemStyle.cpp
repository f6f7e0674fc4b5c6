#include "reports/engine/ItemStyle.h"

QColor FrameSpec::sideColor(FrameSide side) const
{
    const int index = side == FrameLeft ? 0 : side == FrameRight ? 1 : side == FrameTop ? 2 : 3;
    return sideColors[index].isValid() ? sideColors[index] : color;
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
