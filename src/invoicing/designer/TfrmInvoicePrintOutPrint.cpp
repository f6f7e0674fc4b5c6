// The designer window as print preview: filling the fields with one invoice
// and printing its texts onto the pre-printed paper.

#include "common/ConstantsUnt.h"
#include "common/RegionalFormats.h"
#include "common/Ui.h"
#include "invoicing/InvoiceLayoutKeys.h"
#include "invoicing/designer/InvoiceFonts.h"
#include "invoicing/designer/InvoiceWallpaper.h"
#include "invoicing/designer/TfrmInvoicePrintOut.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Two decimals with the regional separators: 1.234,50.
QString number(double v) { return QLocale().toString(v, 'f', 2); }
QString withSymbol(double v, const QString& symbol) { return number(v) + QLatin1Char(' ') + symbol; }
// The regional currency format with two decimals (the regional symbol and its place).
QString regionalMoney(double v) { return QLocale().toCurrencyString(v, QLocale().currencySymbol(), 2); }

QString lines(const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

} // namespace

void TfrmInvoicePrintOut::AssignDataToLabelsProc(const InvoicePrintData& invoice)
{
    for (QLabel* l : {lblSol, lblUst, lblGenislik, lblYukseklik, lblImlecX, lblImlecY})
        l->clear();
    field(QStringLiteral("lblNOT"))->clear();
    CheckBox1->setChecked(false);
    JvFormWallpaper1->hide();

    OlaylariAyarla();
    layoutFile_ = appFolder_ + InvoiceLayoutKeys::FileName;
    layoutOn_ = !deleted_;
    KayitlariYukle();

    const auto set = [this](const char* name, const QString& text) { field(QLatin1String(name))->setText(text); };
    const QString& major = invoice.majorSymbol;
    set("lblMusteriAdi", lines(invoice.clientName));
    set("lblMusteriAdresi", lines(invoice.address));
    set("lblMusteriVD", invoice.taxOffice);
    set("lblMusteriVNo", invoice.taxNumber);
    set("lblFaturaTa", invoice.date.isValid() ? QLocale().toString(invoice.date, RegionalFormats::dateFormat()) : QString());
    set("lblYaziyla", invoice.amountInWords);
    set("lblAltToplam", withSymbol(invoice.total, major));
    set("LblKDV", withSymbol(invoice.tax, major));
    set("lblGenelToplam", withSymbol(invoice.grandTotal, major));
    set("lblNOT", lines(invoice.notes));

    const char* row[] = {"lbLAciklama", "lblAdet", "lblBirimFiyati", "lblTutari"};
    for (const char* name : row)
        field(QLatin1String(name))->clear();
    int r = field(QStringLiteral("lbLAciklama"))->y();
    for (qsizetype i = 0; i < invoice.items.size(); ++i) {
        const InvoicePrintItem& item = invoice.items[i];
        if (i == 0) {
            set("lbLAciklama", item.description);
            set("lblAdet", number(item.quantity));
            set("lblBirimFiyati", item.unitPrice.isNull() ? QString() : withSymbol(item.unitPrice.toDouble(), major));
            set("lblTutari", withSymbol(item.amount, major));
            continue;
        }
        const QString texts[] = {item.description, number(item.quantity),
                                 item.unitPrice.isNull() ? QString() : regionalMoney(item.unitPrice.toDouble()),
                                 regionalMoney(item.amount)};
        const QString k = QString::number(i);
        QLabel* amount = nullptr;
        for (int c = 0; c < 4; ++c) {
            const QLabel* source = field(QLatin1String(row[c]));
            const QRect g(source->x(), r + source->height() + 2, source->width(), source->height());
            QLabel* copy = addField(source->objectName() + k, g, source->font(), source->alignment(), true);
            copy->setText(texts[c]);
            copy->installEventFilter(this);
            added_ << copy->objectName();
            amount = copy;
        }
        r += amount->height();
    }

    const bool lastEmpty = invoice.items.isEmpty() ||
                           (invoice.items.last().description.isEmpty() &&
                            (invoice.items.last().unitPrice.isNull() ||
                             invoice.items.last().unitPrice.toString().isEmpty()));
    if (lastEmpty)
        Ui::warn(this, K::InvoiceItemEmpty, Ui::Icon::Warning);
    else
        scroll->verticalScrollBar()->setValue(0);
}

QImage TfrmInvoicePrintOut::FaturaHazirla() const
{
    QImage bitmap(JvFormWallpaper1->size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    const QFontMetrics measure(InvoiceFonts::measuring());
    for (const QLabel* l : fields_) {
        if (l->parentWidget() != design)
            continue;
        const QRect rect = l->geometry().translated(-InvoiceLayout::OriginX, -InvoiceLayout::OriginY);
        canvas.setFont(l->font());
        canvas.setPen(l->palette().color(QPalette::WindowText));
        const QString text = l->text();
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
        if (l->contentsRect().width() < measure.horizontalAdvance(text))
            flags |= Qt::TextWordWrap;
        canvas.drawText(rect, flags, text);
    }
    return bitmap;
}

QSize TfrmInvoicePrintOut::printedSize(QSize bitmap, int windowDpi, int printerDpiX, int printerDpiY)
{
    if (windowDpi <= 0)
        return bitmap;
    return {int(qint64(bitmap.width()) * printerDpiX / windowDpi), int(qint64(bitmap.height()) * printerDpiY / windowDpi)};
}

void TfrmInvoicePrintOut::printOn(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.abort();
        Ui::message(this, K::Caption, K::InvoicePrinterNotStarted, Ui::Icon::Error);
        return;
    }
    const QImage bitmap = FaturaHazirla();
    const QSize size = printedSize(bitmap.size(), windowDpi(), printer.logicalDpiX(), printer.logicalDpiY());
    // The painter's origin is the corner of the printable area.
    painter.drawImage(QRect(QPoint(0, 0), size), bitmap);
    painter.end();
}

void TfrmInvoicePrintOut::AcYazdirExecute()
{
    CheckBox1->setChecked(true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Fatura"));
    if (Ui::printDialog(&printer, this))
        printOn(printer);
    CheckBox1->setChecked(true);
}
