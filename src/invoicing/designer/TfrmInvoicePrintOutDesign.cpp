// The designer window's moving, resizing and readouts.

#include "common/ReusedCodes.h"
#include "invoicing/designer/InvoiceRuler.h"
#include "invoicing/designer/InvoiceWallpaper.h"
#include "invoicing/designer/TControlSizer.h"
#include "invoicing/designer/TfrmInvoicePrintOut.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

// A reported DPI of zero or less falls back to 96, so the millimetre readouts and ruler lengths
// always get a positive DPI.
int TfrmInvoicePrintOut::windowDpi() const
{
    const int dpi = logicalDpiX();
    return dpi > 0 ? dpi : 96;
}

// The offset from the cursor to the field's corner lets the release put the field back under the
// same grip: a field at (200, 150) pressed at (210, 155) gives (-10, -5), and a release at (260,
// 175) moves it to (250, 170).
void TfrmInvoicePrintOut::lblMusteriAdiMouseDown(QLabel* f, QPoint at)
{
    downPoint_ = at;
    ControlSizer1->setControl(f);
    offset_ = QPoint(f->x() - at.x(), f->y() - at.y());
    selected_ = f;
    ImlecDegerleriGuncelle();
    KonumlariGoster();
    // The top before the move, which the row rule needs on release.
    downTop_ = f->y();
    downLeft_ = f->x();
}

void TfrmInvoicePrintOut::lblMusteriAdiMouseUp(QLabel* f, QPoint at)
{
    // A release over a field other than the pressed one moves nothing.
    if (f != selected_)
        return;
    f->move(at.x() + offset_.x(), at.y() + offset_.y());
    // The handles follow the field through the sizer's watch on it.
    ImlecDegerleriGuncelle();
    KonumlariGoster();
    // The row rule sees every field's box, with the moved field's old top, and the result is
    // written back onto all the fields.
    QList<InvoiceLayout::Box> list = boxes();
    InvoiceLayout::applyRowRule(list, f->objectName(), downTop_);
    applyBoxes(list);
    // A press and release at the same point leaves the layout unmodified.
    if (at != downPoint_)
        setModified();
}

void TfrmInvoicePrintOut::mouseOverWindow(QPoint designPoint)
{
    lastMouse_ = designPoint;
    ImlecDegerleriGuncelle();
}

void TfrmInvoicePrintOut::ImlecDegerleriGuncelle()
{
    const int dpi = windowDpi();
    // The readouts count from the paper's corner, not from the design area's.
    lblImlecX->setText(QStringLiteral("X: %1 mm").arg(PixelsToMM(lastMouse_.x() - InvoiceLayout::PaperLeft, dpi)));
    lblImlecY->setText(QStringLiteral("Y: %1 mm").arg(PixelsToMM(lastMouse_.y() - InvoiceLayout::PaperTop, dpi)));
}

void TfrmInvoicePrintOut::KonumlariGoster()
{
    // Without a selection the readouts keep their last values.
    if (!selected_)
        return;
    const int dpi = windowDpi();
    const QRect g = selected_->geometry();
    lblSol->setText(QString::number(PixelsToMM(g.left() - InvoiceLayout::PaperLeft, dpi)));
    lblUst->setText(QString::number(PixelsToMM(g.top() - InvoiceLayout::PaperTop, dpi)));
    lblGenislik->setText(QString::number(PixelsToMM(g.width(), dpi)));
    lblYukseklik->setText(QString::number(PixelsToMM(g.height(), dpi)));
}

void TfrmInvoicePrintOut::ControlSizer1StartSize()
{
    if (!selected_)
        return;
    // The size when the drag starts, compared against the end size to tell a real resize from a
    // click.
    sizeStartWidth_ = selected_->width();
    sizeStartHeight_ = selected_->height();
}

void TfrmInvoicePrintOut::ControlSizer1EndSize()
{
    if (!selected_)
        return;
    // A field stays large enough to be taken and grown again.
    selected_->resize(std::max(selected_->width(), InvoiceLayout::MinFieldSize),
                      std::max(selected_->height(), InvoiceLayout::MinFieldSize));
    KonumlariGoster();
    // A handle clicked without a change moves nothing.
    if (selected_->width() == sizeStartWidth_ && selected_->height() == sizeStartHeight_)
        return;
    QList<InvoiceLayout::Box> list = boxes();
    // The size rule adjusts the other fields' boxes to the resized one before they are written
    // back.
    InvoiceLayout::applySizeRule(list, selected_->objectName());
    applyBoxes(list);
    setModified();
}

void TfrmInvoicePrintOut::JvSpinEditEnChange()
{
    // The ruler takes the paper's width, converted to pixels at the window's DPI.
    JvRulerYatay->setLength(MMToPixels(JvSpinEditEn->value(), windowDpi()));
    setModified();
}

void TfrmInvoicePrintOut::JvSpinEditBoyChange()
{
    JvRulerDikey->setLength(MMToPixels(JvSpinEditBoy->value(), windowDpi()));
    setModified();
}

void TfrmInvoicePrintOut::CheckBox1Click()
{
    JvFormWallpaper1->setVisible(CheckBox1->isChecked());
    // A hidden image lets clicks pass through it to the widgets beneath.
    JvFormWallpaper1->setAttribute(Qt::WA_TransparentForMouseEvents, !CheckBox1->isChecked());
}
