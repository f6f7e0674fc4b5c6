#pragma once

#include "access/ConnectionSteps.h"
#include "widgets/WizardDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ConnectionSteps;
class ShellContext;

// The connection wizard "Bağlantı Sihirbazı": asks for the server computer and
// the database file and, in administrator mode, changes the password of the
// server administrator SYSDBA on the server. Every value is written to the
// settings file as soon as it is entered; leaving the server page tests the
// data at once (ConnectionSteps::SetAndTestDatabaseParameters).
//
// Pages: welcome, server ("Bilgisayar Adını Giriniz!..."), SYSDBA password
// (enabled on leaving the welcome page only in administrator mode), closing.
// Open it with showModal(), which runs FormShow first:
//
//   TfrmConnectionWizard wizard(shell);
//   wizard.setCurrentPage(wizard.JvWizardInteriorPageComputer); // from the menu
//   wizard.showModal();
class TfrmConnectionWizard : public WizardDialog, public OpenServerPage
{
    Q_OBJECT

public:
    // The server account whose password the password page changes.
    static constexpr const char* kServerAdmin = "SYSDBA";

    explicit TfrmConnectionWizard(ShellContext& shell, ConnectionSteps& connection);
    ~TfrmConnectionWizard() override;

    WizardPage* JvWizardWelcomePageVOXA = nullptr;
    WizardPage* JvWizardInteriorPageComputer = nullptr;
    WizardPage* JvWizardInteriorPagePwd = nullptr;
    WizardPage* JvWizardWelcomePageSon = nullptr;

    QPushButton* BtnSec = nullptr;
    QLineEdit* EditServer = nullptr;
    QPushButton* BtnSecDosya = nullptr;
    QLabel* LabelDosyaKonumuVeAdi = nullptr;
    QLineEdit* EditDosyaKonumuVeAdi = nullptr;
    QLineEdit* EditSYSDBASifresi = nullptr; // masked

    // FormShow, then the wizard modally on its current page (Ui::exec).
    int showModal();

    // The test this wizard's server page started failed and the user wants to
    // correct the data: leaving the server page is refused, the page stays
    // open for the correction.
    void stayOnServerPage() override { stayOnServerPage_ = true; }

    // Page events (attached to the pages; public so that flows can be followed).
    void JvWizardWelcomePageVOXAExitPage(WizardPageChange& change);
    void JvWizardInteriorPageComputerEnterPage(WizardPageChange& change);
    void JvWizardInteriorPageComputerExitPage(WizardPageChange& change);
    void JvWizardInteriorPagePwdExitPage(WizardPageChange& change);

public slots:
    // Loads the connection data into the fields (may warn about the factory password).
    void FormShow();
    // The server field changed, by typing or from code: ServerNmV and ServerName follow it.
    void EditServerChange();
    // "Bilgisayarı Seç": the computer picker.
    void BtnSecClick();
    // "Dosya Seç": the file dialog for the database file.
    void BtnSecDosyaClick();

private:
    void buildServerPage();
    void buildPasswordPage();

    ShellContext& shell_;
    ConnectionSteps& connection_;
    bool stayOnServerPage_ = false;
};
