#pragma once

#include <QImage>
#include <QString>

#include <stdexcept>

// A scanned invoice image that cannot be shown: missing, unreadable, of a
// kind the picture loader does not know, or too large to hold.
class InvoiceImageError : public std::runtime_error
{
public:
    explicit InvoiceImageError(const QString& message);
    QString message;
};

namespace InvoiceImage {

// The largest image taken, in pixels: what the picture loader holds in its
// memory ceiling (a scan of an A4 page at 600 dpi is about 35 million).
inline constexpr qint64 MaxPixels = 60'000'000;

// Loads a bitmap, JPEG, PNG or GIF file (whatever the picture loader reads).
// Throws InvoiceImageError with the path and the reason.
QImage load(const QString& path);

} // namespace InvoiceImage
