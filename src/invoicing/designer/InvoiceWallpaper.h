#pragma once

#include <QImage>
#include <QWidget>

// The scanned invoice image under the fields: drawn unscaled, one image
// pixel per screen pixel, and repeated when it is smaller than the area.
class InvoiceWallpaper : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceWallpaper(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};
