// The designer window as print preview: filling the fields with one invoice
// and printing its texts onto the pre-printed paper.

#include "common/ConstantsUnt.h"
#include "common/RegionalFormats.h"
#include "common/Ui.h"
#include "invoicing/InvoiceLayoutKeys.h"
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
#include <QSpinBox>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

// A quantity with two decimals and the regional separators: 1.234,50.
QString number(double v) { return QLocale().toString(v, 'f', 2); }

// The lines an item's description takes on its line of items.
const char* const kLines = "voxaLines";

QString lines(const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// How a field's text is laid out, on screen, on the sheet and on paper alike:
// from the field's top, aligned as the field is, wrapped at word boundaries
// (a word longer than the field anywhere) when the field wraps.
QTextOption layoutOf(const QLabel* l)
{
    QTextOption o((l->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    o.setWrapMode(l->wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return o;
}

// The lines a text takes in a field of this font and width.
int linesIn(const QString& text, const QFont& font, int width, bool wrap)
{
    int count = 0;
    for (const QString& paragraph : lines(text).split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption o;
        o.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(o);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++count;
        }
        layout.endLayout();
    }
    return std::max(count, 1);
}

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
    const InvoiceCurrencyFormat& money = invoice.currency;
    set("lblMusteriAdi", lines(invoice.clientName));
    set("lblMusteriAdresi", lines(invoice.address));
    set("lblMusteriVD", invoice.taxOffice);
    set("lblMusteriVNo", invoice.taxNumber);
    set("lblFaturaTa", invoice.date.isValid() ? QLocale().toString(invoice.date, RegionalFormats::dateFormat()) : QString());
    set("lblYaziyla", invoice.amountInWords);
    set("lblAltToplam", money.format(invoice.total));
    set("LblKDV", money.format(invoice.tax));
    set("lblGenelToplam", money.format(invoice.grandTotal));
    set("lblNOT", lines(invoice.notes));

    // The item lines: the first on the designed fields, each further one a
    // copy of them below the last, one line of their font apart (a wrapped
    // description takes as many lines as it needs). The four fields of a line
    // keep the vertical places designed for the first one: one baseline.
    const char* row[] = {"lbLAciklama", "lblAdet", "lblBirimFiyati", "lblTutari"};
    for (const char* name : row)
        field(QLatin1String(name))->clear();
    field(QStringLiteral("lbLAciklama"))->setProperty(kLines, QVariant());
    const QLabel* description = field(QStringLiteral("lbLAciklama"));
    int pitch = 0;
    for (const char* name : row)
        pitch = std::max(pitch, QFontMetrics(field(QLatin1String(name))->font()).lineSpacing());
    const int firstTop = description->y();
    int top = firstTop;
    for (qsizetype i = 0; i < invoice.items.size(); ++i) {
        const InvoicePrintItem& item = invoice.items[i];
        const QString texts[] = {item.description, number(item.quantity),
                                 item.unitPrice.isNull() ? QString() : money.format(item.unitPrice.toDouble()),
                                 money.format(item.amount)};
        const int descriptionLines =
            linesIn(item.description, description->font(), description->width(), description->wordWrap());
        if (i == 0) {
            for (int c = 0; c < 4; ++c)
                set(row[c], texts[c]);
            // The designed field keeps its place; its text may take more lines.
            field(QStringLiteral("lbLAciklama"))->setProperty(kLines, descriptionLines);
        } else {
            const QString k = QString::number(i);
            for (int c = 0; c < 4; ++c) {
                const QLabel* source = field(QLatin1String(row[c]));
                const int height = c == 0 ? descriptionLines * pitch : pitch;
                const QRect g(source->x(), top + (source->y() - firstTop), source->width(), height);
                QLabel* copy = addField(source->objectName() + k, g, source->font(), source->alignment(),
                                        source->wordWrap());
                copy->setText(texts[c]);
                copy->installEventFilter(this);
                added_ << copy->objectName();
            }
        }
        top += std::max(descriptionLines * pitch, i == 0 ? description->height() + 2 : 0);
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

void TfrmInvoicePrintOut::paintFields(QPainter& painter) const
{
    for (const QLabel* l : fields_) {
        if (l->parentWidget() != design || l->text().isEmpty())
            continue;
        const QString text = lines(l->text());
        const QTextOption option = layoutOf(l);
        // At least one whole line shows, even in a field drawn lower than its
        // font (an item's description as many as its line of items took);
        // nothing reaches beyond the field's width.
        QRect rect = l->geometry().translated(-InvoiceLayout::PaperLeft, -InvoiceLayout::PaperTop);
        const int lines = std::max(1, l->property(kLines).toInt());
        rect.setHeight(std::max(rect.height(), lines * QFontMetrics(l->font()).lineSpacing()));
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setFont(l->font());
        painter.setPen(l->palette().color(QPalette::WindowText));
        painter.drawText(QRectF(rect), text, option);
        painter.restore();
    }
}

QImage TfrmInvoicePrintOut::FaturaHazirla() const
{
    QImage bitmap(JvFormWallpaper1->size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    paintFields(canvas);
    return bitmap;
}

void TfrmInvoicePrintOut::printOn(QPrinter& printer)
{
    // Measured from the paper's edge, not from the printable area's: a field
    // lands where it was designed whatever margins the printer has.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.abort();
        Ui::message(this, K::Caption, K::InvoicePrinterNotStarted, Ui::Icon::Error);
        return;
    }
    // The texts as they are (sharp at any resolution), at the design's scale.
    const double dpi = windowDpi();
    painter.scale(printer.logicalDpiX() / dpi, printer.logicalDpiY() / dpi);
    paintFields(painter);
    painter.end();
}

void TfrmInvoicePrintOut::AcYazdirExecute()
{
    CheckBox1->setChecked(true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Fatura"));
    printer.setFullPage(true);
    // The invoice paper's size as the design gives it.
    if (JvSpinEditEn->value() > 0 && JvSpinEditBoy->value() > 0)
        printer.setPageSize(QPageSize(QSizeF(JvSpinEditEn->value(), JvSpinEditBoy->value()), QPageSize::Millimeter,
                                      QStringLiteral("Fatura"), QPageSize::ExactMatch));
    if (Ui::printDialog(&printer, this))
        printOn(printer);
    CheckBox1->setChecked(true);
}
