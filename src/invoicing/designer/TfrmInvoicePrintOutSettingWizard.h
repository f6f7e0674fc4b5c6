#pragma once

#include "widgets/WizardDialog.h"

class QLabel;
class QPushButton;
class QSpinBox;
class SettingsFile;

// "Fatura Ayar Sihirbazı": takes the scanned invoice image and the paper
// size, stores them when the closing page is reached, and offers the layout
// designer whenever its interior page is left.
class TfrmInvoicePrintOutSettingWizard : public WizardDialog
{
    Q_OBJECT
public:
    TfrmInvoicePrintOutSettingWizard(SettingsFile& settings, const QString& appFolder, QWidget* parent = nullptr);
    ~TfrmInvoicePrintOutSettingWizard() override;

    // The wizard that is open now, if any (the main window's image action loads into it).
    static TfrmInvoicePrintOutSettingWizard* openWizard();

    WizardPage* JvWizardWelcomePageInvoicePrintOutSetting = nullptr;
    WizardPage* JvWizardInteriorPageInvoicePrintOutSetting = nullptr;
    WizardPage* JvWizardWelcomePageSonInvoicePrintOutSetting = nullptr;
    QLabel* ImagePreview = nullptr;
    QSpinBox* JvSpinEditEn = nullptr;
    QSpinBox* JvSpinEditBoy = nullptr;
    QPushButton* BtnLoadImage = nullptr;

    // Reads the stored image into the preview. A stored image that cannot be
    // loaded any more is reported and leaves the preview empty, so another
    // can be chosen.
    void FormShow();
    // "Taranmış Fatura Görüntüsünü Yükle": the file-open dialog; the chosen
    // image becomes the current one and shows in the preview. Throws
    // InvoiceImageError (the current image stays) when it cannot be loaded.
    void AC_Load_Invoice_ImageExecute();
    void JvWizardInteriorPageInvoicePrintOutSettingExitPage(WizardPageChange& change);

    QString imagePath() const { return imagePath_; }

private:
    void showPreview(const QImage& image);

    SettingsFile& settings_;
    QString appFolder_;
    QString imagePath_;
};
