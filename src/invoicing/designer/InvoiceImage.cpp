#include "invoicing/designer/InvoiceImage.h"

#include <QFileInfo>
#include <QImageReader>

InvoiceImageError::InvoiceImageError(const QString& text)
    : std::runtime_error(text.toStdString())
    , message(text)
{
}

namespace InvoiceImage {

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw InvoiceImageError(QStringLiteral("Fatura görüntüsü yüklenemedi:\r\n%1\r\n%2").arg(path, reason));
}

} // namespace

QImage load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        fail(path, QStringLiteral("Dosya bulunamadı."));
    if (!info.isReadable())
        fail(path, QStringLiteral("Dosya okunamıyor."));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        fail(path, QStringLiteral("Dosya tanınan bir resim biçiminde değil (BMP, JPEG, PNG, GIF)."));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        fail(path, QStringLiteral("Görüntü çok büyük (%1 × %2 piksel). Lütfen faturayı ekran çözünürlüğünde "
                                  "(96 dpi) tarayınız.")
                       .arg(size.width())
                       .arg(size.height()));
    QImage image = reader.read();
    if (image.isNull())
        fail(path, reader.errorString());
    return image;
}

} // namespace InvoiceImage
