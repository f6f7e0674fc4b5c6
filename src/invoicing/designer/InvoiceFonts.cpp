#include "invoicing/designer/InvoiceFonts.h"

#include <QFontMetrics>

namespace InvoiceFonts {

QFont forCell(const QStringList& families, int cellHeight)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    int size = std::max(1, cellHeight);
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > cellHeight) {
        --size;
        font.setPixelSize(size);
    }
    return font;
}

QFont typewriter(int cellHeight)
{
    QFont f = forCell({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                       QStringLiteral("DejaVu Sans Mono")},
                      cellHeight);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

QFont sans(int cellHeight)
{
    return forCell({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                   cellHeight);
}

QFont of(InvoiceLayout::FontKind kind)
{
    switch (kind) {
    case InvoiceLayout::FontKind::Typewriter:
        return typewriter(15);
    case InvoiceLayout::FontKind::SmallSans:
        return sans(13);
    case InvoiceLayout::FontKind::WindowFont:
        return sans(11);
    }
    return sans(13);
}

QFont measuring() { return typewriter(11); }

} // namespace InvoiceFonts
