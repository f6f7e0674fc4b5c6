#pragma once

#include "invoicing/designer/InvoiceLayout.h"
#include "invoicing/designer/InvoicePrintData.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QStringList>

class InvoiceRuler;
class InvoiceWallpaper;
class QAction;
class QCheckBox;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class SettingsFile;
class TControlSizer;

// "Fatura Ön İzleme": the invoice layout designer, which is also the print
// preview. The scanned blank invoice lies under fourteen text fields that the
// user moves (press, drag, release) and resizes (through the control sizer's
// handles); positions read in millimetres from the paper's corner (the
// scanned image's corner, InvoiceLayout::PaperLeft/PaperTop). Closing
// after a change offers to save the layout into "InvoiceLayout.ini".
//
// The window's client area is the scrolled design area: the tool panel
// (100 pixels), the horizontal ruler (25), then the vertical ruler (18 wide)
// beside the image at (24, 131). Field geometry is in design-area pixels.
//
// Parts: construction, showing, closing and deleting here; moving, resizing
// and the readouts in TfrmInvoicePrintOutDesign.cpp; filling and printing in
// TfrmInvoicePrintOutPrint.cpp.
class TfrmInvoicePrintOut : public QDialog
{
    Q_OBJECT
public:
    // `appFolder` holds the layout file; `settings` the image path, the
    // paper size and the backup of the opening geometry.
    TfrmInvoicePrintOut(SettingsFile& settings, const QString& appFolder, QWidget* parent = nullptr);
    ~TfrmInvoicePrintOut() override;

    // Shows the window modally after its show steps. Returns the dialog's result.
    int run();
    // The show steps. The scanned image is a design aid only: without one
    // the window opens bare; one that cannot be loaded is named in a
    // message and left out. True: the window can open.
    bool FormShow();
    // The close steps: removes the added item lines and offers to save a changed layout.
    void FormClose();

    // ---- the fields
    QLabel* field(const QString& name) const;
    // The fields lying on the window in creation order: the fourteen, then the added lines.
    QList<QLabel*> layoutFields() const;
    InvoiceLayout::Geometry geometry() const;
    void setGeometryOf(const InvoiceLayout::Geometry& geometry);
    // Applies the saved layout (while the layout storage is on) and clears the modified flag.
    void KayitlariYukle();
    // Writes all 56 keys (while the layout storage is on).
    void KayitlariKaydet();
    // Gives every field the move handlers.
    void OlaylariAyarla();

    // ---- designing (TfrmInvoicePrintOutDesign.cpp)
    void lblMusteriAdiMouseDown(QLabel* field, QPoint at);
    void lblMusteriAdiMouseUp(QLabel* field, QPoint at);
    void mouseOverWindow(QPoint designPoint);
    void ImlecDegerleriGuncelle();
    void KonumlariGoster();
    void ControlSizer1StartSize();
    void ControlSizer1EndSize();
    void JvSpinEditEnChange();
    void JvSpinEditBoyChange();
    void CheckBox1Click();
    void AcFaturaTasarimiSilExecute();

    // ---- printing (TfrmInvoicePrintOutPrint.cpp)
    // Fills the fields with one invoice and adds a line of fields for every
    // further item. Warns when the last item has neither description nor unit price.
    void AssignDataToLabelsProc(const InvoicePrintData& invoice);
    // Prints through the print dialog.
    void AcYazdirExecute();
    // The texts (never the image) in a white bitmap of the paper (the image
    // area), relative to the paper's corner, one pixel per design pixel.
    QImage FaturaHazirla() const;
    // Draws every filled field relative to the paper's corner, in design
    // pixels: its font, laid out from its top as it is aligned, wrapped within
    // its width when it wraps, clipped to it (at least one line high).
    void paintFields(QPainter& painter) const;
    // Draws one page on the printer, the texts at their designed millimetres
    // from the paper's edge (whatever the printer's margins).
    void printOn(QPrinter& printer);
    int windowDpi() const;

    bool modified() const { return modified_; }
    bool deleted() const { return deleted_; }
    bool layoutStorageOn() const { return layoutOn_; }
    QString layoutFileName() const { return layoutFile_; }
    QString imagePath() const { return imagePath_; }
    QLabel* selected() const { return selected_; }
    const QStringList& addedFieldNames() const { return added_; }

    // ---- the window's parts
    QScrollArea* scroll = nullptr;
    QWidget* design = nullptr; // the client area that scrolls
    QWidget* Panel1 = nullptr;
    InvoiceRuler* JvRulerYatay = nullptr;
    InvoiceRuler* JvRulerDikey = nullptr;
    InvoiceWallpaper* JvFormWallpaper1 = nullptr;
    QLabel* lblImlecX = nullptr;
    QLabel* lblImlecY = nullptr;
    QLabel* lblSol = nullptr;
    QLabel* lblUst = nullptr;
    QLabel* lblGenislik = nullptr;
    QLabel* lblYukseklik = nullptr;
    QSpinBox* JvSpinEditEn = nullptr;
    QSpinBox* JvSpinEditBoy = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QAction* AcYazdir = nullptr;
    QAction* AcFaturaTasarimiSil = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnFaturaTasarimiSil = nullptr;
    TControlSizer* ControlSizer1 = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolPanel();
    void buildFields();
    QLabel* addField(const QString& name, const QRect& geometry, const QFont& font, Qt::Alignment alignment,
                     bool wordWrap);
    void applyBoxes(const QList<InvoiceLayout::Box>& boxes);
    QList<InvoiceLayout::Box> boxes() const;
    void setModified();

    SettingsFile& settings_;
    QString appFolder_;
    QString layoutFile_;
    bool layoutOn_ = false;
    QString imagePath_;
    QList<QLabel*> fields_; // creation order
    QStringList added_;

    QLabel* selected_ = nullptr;
    QPoint downPoint_;
    QPoint offset_;
    int downTop_ = 0;
    int downLeft_ = 0;
    int sizeStartWidth_ = 0;
    int sizeStartHeight_ = 0;
    QPoint lastMouse_;
    bool modified_ = false;
    bool deleted_ = false;
    bool closing_ = false;
};
