/*
 * Asks for the scanned blank invoice and the paper size in millimetres, with a stretched preview
 * of the picture. The constructor builds the three pages and their controls, records itself as the
 * open wizard, and then fills the controls from the settings. The chosen path waits in imagePath_
 * and reaches the settings, together with both sizes, only when the interior page is left for the
 * closing page. Every exit from the interior page then offers to open the layout designer on the
 * same settings.
 */
#include "invoicing/designer/TfrmInvoicePrintOutSettingWizard.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "invoicing/designer/InvoiceImage.h"
#include "invoicing/designer/TfrmInvoicePrintOut.h"
#include "settings/SettingsFile.h"
#include "widgets/WidgetErrors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The wizard constructed last, while it lives; openWizard returns it.
TfrmInvoicePrintOutSettingWizard* g_open = nullptr;

} // namespace

TfrmInvoicePrintOutSettingWizard::TfrmInvoicePrintOutSettingWizard(SettingsFile& settings, const QString& appFolder,
                                                                   QWidget* parent)
    : WizardDialog(parent)
    , settings_(settings)
    , appFolder_(appFolder)
{
    setObjectName(QStringLiteral("frmInvoicePrintOutSettingWizard"));
    setWindowTitle(QStringLiteral("Fatura Ayar Sihirbazı"));
    JvWizardWelcomePageInvoicePrintOutSetting = addWelcomePage(
        QStringLiteral("Hoşgeldiniz!"),
        QStringLiteral("Lütfen bu kısımda fatura görüntüsü yükleyiniz ve fatura ebatlarını ayarlayınız!.."));
    JvWizardInteriorPageInvoicePrintOutSetting =
        addInteriorPage(QStringLiteral("Fatura görüntüsü ekle!..."), QStringLiteral("Lütfen fatura görüntüsü ekleyiniz!..."));
    JvWizardWelcomePageSonInvoicePrintOutSetting = addClosingPage(QStringLiteral("İşlem"), QStringLiteral("Tamam!..."));

    auto* body = new QGridLayout(JvWizardInteriorPageInvoicePrintOutSetting->body());
    ImagePreview = new QLabel;
    ImagePreview->setObjectName(QStringLiteral("ImagePreview"));
    // The label stretches its pixmap to this fixed box, so the picture's proportions are not kept.
    ImagePreview->setFixedSize(240, 314);
    ImagePreview->setFrameShape(QFrame::Box);
    ImagePreview->setScaledContents(true);
    body->addWidget(ImagePreview, 0, 0, 2, 1);

    auto* paper = new QGroupBox(QStringLiteral("Fatura Ebadı"));
    auto* grid = new QGridLayout(paper);
    JvSpinEditEn = new QSpinBox;
    JvSpinEditEn->setObjectName(QStringLiteral("JvSpinEditEn"));
    // A range of 0 to 250 by 0 to 300; the 210 by 270 defaults give way to stored sizes in
    // FormShow.
    JvSpinEditEn->setRange(0, 250);
    JvSpinEditEn->setValue(210);
    JvSpinEditBoy = new QSpinBox;
    JvSpinEditBoy->setObjectName(QStringLiteral("JvSpinEditBoy"));
    JvSpinEditBoy->setRange(0, 300);
    JvSpinEditBoy->setValue(270);
    grid->addWidget(new QLabel(QStringLiteral("En (mm)")), 0, 0);
    grid->addWidget(JvSpinEditEn, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Boy (mm)")), 1, 0);
    grid->addWidget(JvSpinEditBoy, 1, 1);
    body->addWidget(paper, 0, 1);

    BtnLoadImage = new QPushButton(QStringLiteral("Taranmış Fatura Görüntüsünü Yükle"));
    BtnLoadImage->setObjectName(QStringLiteral("BtnLoadImage"));
    BtnLoadImage->setAutoDefault(false);
    // The load runs inside WidgetErrors::guarded, so its errors are handled there rather than
    // escaping the click.
    connect(BtnLoadImage, &QPushButton::clicked, this,
            [this] { WidgetErrors::guarded([this] { AC_Load_Invoice_ImageExecute(); }); });
    body->addWidget(BtnLoadImage, 1, 1, Qt::AlignTop);

    JvWizardInteriorPageInvoicePrintOutSetting->setOnExitPage(
        [this](WizardPageChange& c) { JvWizardInteriorPageInvoicePrintOutSettingExitPage(c); });
    // Set before FormShow, so openWizard already returns this wizard while its controls are being
    // filled.
    g_open = this;
    FormShow();
}

TfrmInvoicePrintOutSettingWizard::~TfrmInvoicePrintOutSettingWizard()
{
    // A later wizard has overwritten the pointer, so destroying an earlier one must leave it
    // alone.
    if (g_open == this)
        g_open = nullptr;
}

TfrmInvoicePrintOutSettingWizard* TfrmInvoicePrintOutSettingWizard::openWizard() { return g_open; }

void TfrmInvoicePrintOutSettingWizard::showPreview(const QImage& image)
{
    // The preview is stretched; a small copy is enough for it.
    ImagePreview->setPixmap(QPixmap::fromImage(image.scaled(ImagePreview->size() * 2, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation)));
}

void TfrmInvoicePrintOutSettingWizard::FormShow()
{
    // The paper size stored before stands in for the defaults.
    if (const int w = settings_.read(Setting::InvoiceWidthMM).toInt(); w > 0)
        JvSpinEditEn->setValue(w);
    if (const int h = settings_.read(Setting::InvoiceHeightMM).toInt(); h > 0)
        JvSpinEditBoy->setValue(h);
    imagePath_ = settings_.read(Setting::InvoiceImage);
    // Without a stored image the preview stays blank.
    if (imagePath_.isEmpty())
        return;
    try {
        showPreview(InvoiceImage::load(imagePath_));
    } catch (const InvoiceImageError& e) {
        Ui::message(this, K::Caption, e.message, Ui::Icon::Error);
    }
}

void TfrmInvoicePrintOutSettingWizard::AC_Load_Invoice_ImageExecute()
{
    const QString chosen = Ui::openFileName(this);
    // An empty result, as from a cancelled dialog, keeps the former choice.
    if (chosen.isEmpty())
        return;
    // A file that is no usable picture is named, and the former choice stays.
    try {
        const QImage image = InvoiceImage::load(chosen);
        // The path is replaced only after the picture has loaded.
        imagePath_ = chosen;
        showPreview(image);
    } catch (const InvoiceImageError& e) {
        Ui::message(this, K::Caption, e.message, Ui::Icon::Warning);
    }
}

void TfrmInvoicePrintOutSettingWizard::JvWizardInteriorPageInvoicePrintOutSettingExitPage(WizardPageChange& change)
{
    // Moving anywhere else, for example back to the welcome page, saves nothing.
    if (change.to == JvWizardWelcomePageSonInvoicePrintOutSetting) {
        settings_.write(Setting::InvoiceImage, imagePath_);
        settings_.write(Setting::InvoiceWidthMM, QString::number(JvSpinEditEn->value()));
        settings_.write(Setting::InvoiceHeightMM, QString::number(JvSpinEditBoy->value()));
    }
    // The question comes on every exit from this page, whatever its direction.
    if (Ui::ask(this, K::DesignInvoiceLayoutQuestion)) {
        // The designer is modal and reads the same settings, so it sees the image and sizes just
        // written.
        TfrmInvoicePrintOut designer(settings_, appFolder_, this);
        designer.run();
    }
}
