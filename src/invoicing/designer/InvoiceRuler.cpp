#include "invoicing/designer/InvoiceRuler.h"

#include "common/ReusedCodes.h"

#include <QPainter>

InvoiceRuler::InvoiceRuler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , orientation_(orientation)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(p);
}

void InvoiceRuler::setLength(int pixels)
{
    length_ = std::max(0, pixels);
    update();
}

void InvoiceRuler::setOrigin(int pixels)
{
    origin_ = pixels;
    update();
}

void InvoiceRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont f = font();
    f.setPixelSize(8);
    painter.setFont(f);
    painter.setPen(Qt::black);
    const bool across = orientation_ == Qt::Horizontal;
    const int depth = across ? height() : width();
    const int mm = PixelsToMM(length_, logicalDpiX() > 0 ? logicalDpiX() : 96);
    for (int m = 0; m <= mm; ++m) {
        const int at = origin_ + MMToPixels(m, logicalDpiX() > 0 ? logicalDpiX() : 96);
        const int tick = m % 10 == 0 ? depth / 2 : (m % 5 == 0 ? depth / 3 : depth / 5);
        if (across)
            painter.drawLine(at, depth - tick, at, depth - 1);
        else
            painter.drawLine(depth - tick, at, depth - 1, at);
        if (m % 10 == 0 && m > 0) {
            const QString label = QString::number(m / 10);
            if (across)
                painter.drawText(at + 2, 9, label);
            else
                painter.drawText(1, at - 2, label);
        }
    }
}
