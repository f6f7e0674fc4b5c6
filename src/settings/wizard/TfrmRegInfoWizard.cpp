#include "settings/wizard/TfrmRegInfoWizard.h"

#include "access/LoginSteps.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindowShare.h"
#include "shell/ShellContext.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmRegInfoWizard::TfrmRegInfoWizard(ShellContext& shell, LoginSteps& login, MainWindowShare& window, QWidget* parent)
    : WizardDialog(parent)
    , shell_(shell)
    , login_(login)
    , window_(window)
{
    setWindowTitle(QStringLiteral("Kayıt Bilgileri Sihirbazı"));
    JvWizardWelcomePageRegInfo =
        addWelcomePage(QStringLiteral("Hoşgeldiniz!"), QStringLiteral("Lütfen bu kısımda ürün sahibi ayarlarını yapınız!.."));
    JvWizardInteriorPageOwnerSettings =
        addInteriorPage(QStringLiteral("Ayarlarınız"), QStringLiteral("Ürün Sahibi Ayarları"));
    JvWizardWelcomePageSonRegInfo = addClosingPage();

    auto* outer = new QVBoxLayout(JvWizardInteriorPageOwnerSettings->body());
    auto* form = new QFormLayout;
    outer->addLayout(form);
    auto edit = [&](QLineEdit*& e, const char* name, const char* label) {
        e = new QLineEdit(QStringLiteral("-"));
        e->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(label), e);
    };
    edit(EditOwnerNameW, "EditOwnerNameW", "Sahibinin Adı (Şirket)");
    edit(EditEmailAddressW, "EditEmailAddressW", "Email Adresi");
    edit(EditPhoneNoW, "EditPhoneNoW", "Telefon No");
    edit(EditFaxNoW, "EditFaxNoW", "Fax No");
    edit(EditStreetAddressW, "EditStreetAddressW", "Adres");
    outer->addWidget(new QLabel(QStringLiteral("LÜTFEN, tüm alanları EKSİKSİZ ve DOĞRU doldurun!...")));

    JvWizardInteriorPageOwnerSettings->setOnEnterPage(
        [this](WizardPageChange& c) { JvWizardInteriorPageOwnerSettingsEnterPage(c); });
    JvWizardInteriorPageOwnerSettings->setOnExitPage(
        [this](WizardPageChange& c) { JvWizardInteriorPageOwnerSettingsExitPage(c); });
}

void TfrmRegInfoWizard::JvWizardInteriorPageOwnerSettingsEnterPage(WizardPageChange&)
{
    const TOwnerSettings& o = shell_.state().OwnerSettings;
    EditOwnerNameW->setText(o.OwnerName);
    EditEmailAddressW->setText(o.OwnerEMail);
    EditPhoneNoW->setText(o.OwnerPhone);
    EditStreetAddressW->setText(o.OwnerAddress);
    if (!o.OwnerFax.isEmpty())
        EditFaxNoW->setText(o.OwnerFax);
}

void TfrmRegInfoWizard::JvWizardInteriorPageOwnerSettingsExitPage(WizardPageChange& change)
{
    SettingsFile& ini = shell_.settings();
    ini.write(Setting::OwnerName, EditOwnerNameW->text());
    ini.write(Setting::OwnerEMail, EditEmailAddressW->text());
    ini.write(Setting::OwnerPhone, EditPhoneNoW->text());
    ini.write(Setting::OwnerFax, EditFaxNoW->text());
    ini.write(Setting::OwnerAddress, EditStreetAddressW->text());

    TOwnerSettings& o = shell_.state().OwnerSettings;
    o.OwnerName = EditOwnerNameW->text();
    o.OwnerEMail = EditEmailAddressW->text();
    o.OwnerPhone = EditPhoneNoW->text();
    o.OwnerFax = EditFaxNoW->text();
    o.OwnerAddress = EditStreetAddressW->text();
    window_.ShowOwnerSettings();
    ini.writeBack();

    // The values are stored before this check: a wrong address stays stored until corrected.
    if (!EditEmailAddressW->text().contains(QLatin1Char('@'))) {
        Ui::message(this, K::Caption, K::InvalidEmail);
        EditEmailAddressW->setFocus();
        EditEmailAddressW->selectAll();
        change.refuse();
    }
}

void AC_ChangeRegInfoExecute(ShellContext& shell, LoginSteps& login, MainWindowShare& window)
{
    TfrmRegInfoWizard wizard(shell, login, window, shell.mainWindow());
    if (!shell.state().AdminSettings.IsAdmin) {
        Ui::message(shell.mainWindow(), K::Caption, K::MustBeAdmin);
        login.BecomeAdmin();
    }
    if (shell.state().AdminSettings.IsAdmin)
        Ui::exec(wizard);
}
