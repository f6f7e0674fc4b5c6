#include "reports/engine/ItemStyle.h"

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
