#pragma once

#include "widgets/WizardDialog.h"

class QLineEdit;
class LoginSteps;
class MainWindowShare;
class ShellContext;

// The owner-data wizard ("Kayıt Bilgileri Sihirbazı"): the office's own
// company data. Leaving the owner page stores the five values at once (also
// when the e-mail address is then refused), mirrors them into the process
// state and the main window's settings sheet, and keeps the user on the page
// while the e-mail address has no at sign. "Bitir" and "İptal" only close.
class TfrmRegInfoWizard : public WizardDialog
{
    Q_OBJECT
public:
    explicit TfrmRegInfoWizard(ShellContext& shell, LoginSteps& login, MainWindowShare& window, QWidget* parent = nullptr);

    WizardPage* JvWizardWelcomePageRegInfo = nullptr;
    WizardPage* JvWizardInteriorPageOwnerSettings = nullptr;
    WizardPage* JvWizardWelcomePageSonRegInfo = nullptr;

    QLineEdit* EditOwnerNameW = nullptr;
    QLineEdit* EditEmailAddressW = nullptr;
    QLineEdit* EditPhoneNoW = nullptr;
    QLineEdit* EditFaxNoW = nullptr;
    QLineEdit* EditStreetAddressW = nullptr;

    void JvWizardInteriorPageOwnerSettingsEnterPage(WizardPageChange& change);
    void JvWizardInteriorPageOwnerSettingsExitPage(WizardPageChange& change);

private:
    ShellContext& shell_;
    LoginSteps& login_;
    MainWindowShare& window_;
};

// The menu action "Tescil Bilgilerini Değiştir": administrator mode first, then the wizard.
void AC_ChangeRegInfoExecute(ShellContext& shell, LoginSteps& login, MainWindowShare& window);
