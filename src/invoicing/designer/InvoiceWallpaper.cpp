#include "invoicing/designer/InvoiceWallpaper.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

InvoiceWallpaper::InvoiceWallpaper(QWidget* parent)
    : QWidget(parent)
{
}

void InvoiceWallpaper::setImage(const QImage& image)
{
    // Only the part that fits the area is ever shown.
    image_ = image.width() > width() || image.height() > height()
                 ? image.copy(0, 0, std::min(image.width(), width()), std::min(image.height(), height()))
                 : image;
    update();
}

void InvoiceWallpaper::paintEvent(QPaintEvent* event)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawTiledPixmap(rect(), QPixmap::fromImage(image_));
}
