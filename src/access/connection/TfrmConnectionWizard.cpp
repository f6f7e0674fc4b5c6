/*
 * Builds the four-page connection wizard and keeps the shell's AppState and the settings file in
 * step with its fields. FormShow, run by showModal, loads the current connection data into the
 * fields. The server field then writes through on every change, while the database file and the
 * SYSDBA password are taken only when their page is left. Leaving the server page stores both
 * values and runs the connection test with this wizard as the OpenServerPage, whose
 * stayOnServerPage flag decides whether the page change is refused. Leaving the password page
 * changes the password on the server before it is stored locally.
 */
#include "access/connection/TfrmConnectionWizard.h"

#include "access/ConnectionData.h"
#include "access/ConnectionSteps.h"
#include "access/connection/ComputerPicker.h"
#include "access/connection/DatabaseConnector.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "settings/SettingsFile.h"
#include "shell/ShellContext.h"
#include "widgets/WidgetErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Writes the settings file back when a page handler ends, however it ends.
class WriteBackAtEnd
{
public:
    // Holds only a reference, so the SettingsFile must outlive the guard; copying is deleted so
    // one handler's guard cannot be duplicated into a second writeBack.
    explicit WriteBackAtEnd(SettingsFile& settings)
        : settings_(settings)
    {
    }
    // Runs on every exit path of the handler, including a refused page change and an exception
    // from the connection test or the password change, so the values written by then are written
    // back.
    ~WriteBackAtEnd() { settings_.writeBack(); }
    WriteBackAtEnd(const WriteBackAtEnd&) = delete;
    WriteBackAtEnd& operator=(const WriteBackAtEnd&) = delete;

private:
    SettingsFile& settings_;
};

} // namespace

// The main window is the dialog's parent, and the pages are added before the build functions
// because those fill the bodies of the server and password pages.
TfrmConnectionWizard::TfrmConnectionWizard(ShellContext& shell, ConnectionSteps& connection)
    : WizardDialog(shell.mainWindow())
    , shell_(shell)
    , connection_(connection)
{
    setObjectName(QStringLiteral("frmConnectionWizard"));
    setWindowTitle(QStringLiteral("Bağlantı Sihirbazı"));

    JvWizardWelcomePageVOXA =
        addWelcomePage(QStringLiteral("Hoş Geldiniz!"), QStringLiteral("Lütfen bu kısımda bağlantı ayarlarını yapınız!.."));
    JvWizardInteriorPageComputer = addInteriorPage(QStringLiteral("Bilgisayar Adını Giriniz!..."), QString());
    JvWizardInteriorPagePwd = addInteriorPage(QStringLiteral("Sunumcu Şifresi!..."),
                                              QStringLiteral("Sunumcu şifresini bu sayfada değiştirebilirsiniz!..."));
    JvWizardWelcomePageSon = addClosingPage();
    buildServerPage();
    buildPasswordPage();

    JvWizardWelcomePageVOXA->setOnExitPage([this](WizardPageChange& c) { JvWizardWelcomePageVOXAExitPage(c); });
    JvWizardInteriorPageComputer->setOnEnterPage(
        [this](WizardPageChange& c) { JvWizardInteriorPageComputerEnterPage(c); });
    JvWizardInteriorPageComputer->setOnExitPage(
        [this](WizardPageChange& c) { JvWizardInteriorPageComputerExitPage(c); });
    JvWizardInteriorPagePwd->setOnExitPage([this](WizardPageChange& c) { JvWizardInteriorPagePwdExitPage(c); });
    // The wizard starts on the welcome page; a caller opening it from the menu moves it to the
    // server page before showModal.
    setCurrentPage(JvWizardWelcomePageVOXA);
}

TfrmConnectionWizard::~TfrmConnectionWizard() = default;

void TfrmConnectionWizard::buildServerPage()
{
    QWidget* body = JvWizardInteriorPageComputer->body();
    BtnSec = new QPushButton(QStringLiteral("Bilgisayarı Seç"), body);
    BtnSec->setObjectName(QStringLiteral("BtnSec"));
    // LOCALHOST is set here before textChanged is connected, so building the page writes nothing
    // to the settings.
    EditServer = new QLineEdit(QStringLiteral("LOCALHOST"), body);
    EditServer->setObjectName(QStringLiteral("EditServer"));
    BtnSecDosya = new QPushButton(QStringLiteral("Dosya Seç"), body);
    BtnSecDosya->setObjectName(QStringLiteral("BtnSecDosya"));
    LabelDosyaKonumuVeAdi = new QLabel(QStringLiteral("Dosya Konumu ve Adı:"), body);
    EditDosyaKonumuVeAdi = new QLineEdit(body);
    EditDosyaKonumuVeAdi->setObjectName(QStringLiteral("EditDosyaKonumuVeAdi"));
    LabelDosyaKonumuVeAdi->setBuddy(EditDosyaKonumuVeAdi);

    auto* grid = new QGridLayout(body);
    grid->addWidget(BtnSec, 0, 0);
    grid->addWidget(EditServer, 0, 1);
    grid->addWidget(BtnSecDosya, 1, 0);
    grid->addWidget(LabelDosyaKonumuVeAdi, 2, 0, 1, 2);
    grid->addWidget(EditDosyaKonumuVeAdi, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    // Errors cannot leave a slot through the event loop: they go to the error handler.
    connect(EditServer, &QLineEdit::textChanged, this, [this] { WidgetErrors::guarded([this] { EditServerChange(); }); });
    connect(BtnSec, &QPushButton::clicked, this, [this] { WidgetErrors::guarded([this] { BtnSecClick(); }); });
    connect(BtnSecDosya, &QPushButton::clicked, this, [this] { WidgetErrors::guarded([this] { BtnSecDosyaClick(); }); });
}

void TfrmConnectionWizard::buildPasswordPage()
{
    QWidget* body = JvWizardInteriorPagePwd->body();
    EditSYSDBASifresi = new QLineEdit(body);
    EditSYSDBASifresi->setObjectName(QStringLiteral("EditSYSDBASifresi"));
    EditSYSDBASifresi->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(EditSYSDBASifresi);
    layout->addStretch(1);
}

int TfrmConnectionWizard::showModal()
{
    FormShow();
    return Ui::exec(*this);
}

void TfrmConnectionWizard::FormShow()
{
    // Reloads the values from the settings file first, so the fields show what is stored rather
    // than what an earlier use of the wizard left in memory.
    connection_.DetermineDatabaseParameters();
    const AppState& s = shell_.state();
    // setText fires textChanged, so EditServerChange runs here and writes the loaded server name
    // straight back to ServerNmV.
    EditServer->setText(s.ServerName);
    EditSYSDBASifresi->setText(s.SysdbaPassword);
    // An empty stored path shows the default file AppFolder + VOXA.FDB; the path is stored only
    // when the server page is left.
    EditDosyaKonumuVeAdi->setText(s.DatabaseFilePath.isEmpty() ? s.AppFolder + QStringLiteral("VOXA.FDB")
                                                                : s.DatabaseFilePath);
}

void TfrmConnectionWizard::EditServerChange()
{
    shell_.state().ServerName = EditServer->text();
    // Runs on each keystroke; the value goes into the settings object, and the file gets it at the
    // next writeBack, such as when the server page is left.
    shell_.settings().write(Setting::ServerNmV, EditServer->text());
}

void TfrmConnectionWizard::BtnSecClick()
{
    ComputerPicker picker(this);
    // A cancelled picker or an empty name leaves the server field and the state unchanged.
    if (Ui::exec(picker) != QDialog::Accepted)
        return;
    const QString name = picker.computerName();
    if (name.isEmpty())
        return;
    EditServer->setText(name);
    shell_.settings().write(Setting::ServerNmV, name);
    shell_.state().ServerName = name;
}

void TfrmConnectionWizard::BtnSecDosyaClick()
{
    const QString file = Ui::openFileName(this, QString(), QString(), K::DatabaseFileFilter);
    if (!file.isEmpty())
        EditDosyaKonumuVeAdi->setText(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

void TfrmConnectionWizard::JvWizardWelcomePageVOXAExitPage(WizardPageChange&)
{
    // Evaluated on each exit from the welcome page, so the password page follows the administrator
    // mode in force at that moment.
    JvWizardInteriorPagePwd->setPageEnabled(shell_.state().AdminSettings.IsAdmin);
}

void TfrmConnectionWizard::JvWizardInteriorPageComputerEnterPage(WizardPageChange&)
{
    if (!shell_.state().ServerName.isEmpty())
        Ui::message(this, K::Caption, K::ServerAlreadySelected, Ui::Icon::None);
}

void TfrmConnectionWizard::JvWizardInteriorPageComputerExitPage(WizardPageChange& change)
{
    AppState& s = shell_.state();
    SettingsFile& ini = shell_.settings();
    WriteBackAtEnd writeBack(ini);

    // EditServerChange keeps ServerName equal to the server field, so this catches an emptied
    // field, and the refusal keeps the user on the page.
    if (s.ServerName.isEmpty()) {
        Ui::message(this, K::Caption, K::SelectServerComputer, Ui::Icon::None);
        change.refuse();
        return;
    }
    s.ServerName = EditServer->text();
    ini.write(Setting::ServerNmV, s.ServerName);
    if (EditDosyaKonumuVeAdi->text().isEmpty()) {
        Ui::message(this, K::Caption, K::EnterDatabaseFile, Ui::Icon::None);
        change.refuse();
        return;
    }
    s.DatabaseFilePath = EditDosyaKonumuVeAdi->text();
    ini.write(Setting::FilePthandNmV, s.DatabaseFilePath);

    // Cleared first so a flag left from an earlier attempt cannot refuse this exit; the test calls
    // stayOnServerPage on this wizard when it fails and the user chooses to correct the data.
    stayOnServerPage_ = false;
    connection_.SetAndTestDatabaseParameters(this);
    // The retry dialogue may have given another server password: the password
    // page shows the one in use, so leaving it does not offer the old one as new.
    EditSYSDBASifresi->setText(s.SysdbaPassword);
    if (stayOnServerPage_) {
        // Reset after use so a later exit starts clean.
        stayOnServerPage_ = false;
        change.refuse();
    }
}

void TfrmConnectionWizard::JvWizardInteriorPagePwdExitPage(WizardPageChange& change)
{
    AppState& s = shell_.state();
    SettingsFile& ini = shell_.settings();
    WriteBackAtEnd writeBack(ini);

    const QString typed = EditSYSDBASifresi->text();
    // An unchanged password needs no server call; the guard still writes the settings back.
    if (typed == s.SysdbaPassword)
        return;
    if (typed.isEmpty()) {
        Ui::message(this, K::Caption, K::EnterPassword, Ui::Icon::Warning);
        change.refuse();
        return;
    }
    // The question shows the new password masked, one bullet per character.
    const QString masked(typed.size(), QChar(0x2022));
    // Refusing the confirmation keeps the user on the page with the typed value.
    if (!Ui::ask(this, K::ConfirmNewSysdbaPassword.arg(masked))) {
        change.refuse();
        return;
    }
    // The server is changed before the state and the settings, so when ChangeServerPassword throws
    // (wrong current password, unreachable server) the old password stays in use and stored, while
    // the guard still writes the settings back.
    DatabaseConnector::ChangeServerPassword(ConnectionData::DatabaseName(s.ServerName, s.DatabaseFilePath),
                                            QLatin1String(kServerAdmin), s.SysdbaPassword, typed);
    s.SysdbaPassword = typed;
    ini.write(Setting::SYSDBAPwd, typed);
}
