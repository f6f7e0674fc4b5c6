/*
 * Builds a three-page wizard (welcome, users, closing). Its users page lists the server's account
 * names from the IBSSVOXA session and offers add, change and delete buttons. Each button's work
 * runs inside asEntryPoint, which reports std::exception errors, and inside withCleanup, whose
 * second action sets RestartRequired. Finishing or cancelling calls RestartRequiredProc. The users
 * page is enabled from AdminSettings.IsAdmin both before the wizard runs and when the welcome page
 * is left. The session is started around each server call and stopped again after it.
 */
#include "access/users/TfrmUserManagementWizard.h"

#include "access/ConnectionSteps.h"
#include "access/WithCleanup.h"
#include "access/users/TfrmAddUser.h"
#include "access/users/UserManager.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "shell/MainWindowShare.h"
#include "shell/ShellContext.h"
#include "widgets/WidgetErrors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// IBSSVOXA is declared before shell_, so it is built from the shell parameter, not from the
// still-unset member.
TfrmUserManagementWizard::TfrmUserManagementWizard(ShellContext& shell, ConnectionSteps& connection,
                                                   MainWindowShare& window, ServerAccounts::Scope accounts)
    : WizardDialog(shell.mainWindow())
    , IBSSVOXA(shell, std::move(accounts))
    , shell_(shell)
    , connection_(connection)
    , window_(window)
{
    setObjectName(QStringLiteral("frmUserManagementWizard"));
    setWindowTitle(QStringLiteral("Kullanıcı Sihirbazı"));

    JvWizardWelcomePageVOXA =
        addWelcomePage(QStringLiteral("Hoşgeldiniz!"), QStringLiteral("Lütfen bu kısımda kullanıcı ayarlarını yapınız!.."));
    JvWizardInteriorPageUsers = addInteriorPage(QStringLiteral("Kullanıcı Yönetimi!..."),
                                                QStringLiteral("Bu sayfada kullanıcı oluşturabilir ve değiştirebilirsiniz!..."));
    // JvWizardWelcomePageSon is the closing page.
    JvWizardWelcomePageSon = addClosingPage();
    buildUsersPage();

    JvWizardWelcomePageVOXA->setOnExitPage([this](WizardPageChange& c) { JvWizardWelcomePageVOXAExitPage(c); });
    setOnFinish([this](WizardFinish&) { JvWizardUserFinishButtonClick(); });
    // Finish and cancel both lead to the same restart question.
    setOnCancel([this] { JvWizardUserCancelButtonClick(); });
    setCurrentPage(JvWizardWelcomePageVOXA);
}

void TfrmUserManagementWizard::buildUsersPage()
{
    QWidget* body = JvWizardInteriorPageUsers->body();
    JvListBoxKullanicilar = new QListWidget(body);
    JvListBoxKullanicilar->setObjectName(QStringLiteral("JvListBoxKullanicilar"));
    // Single selection lets selectedName look only at the current item.
    JvListBoxKullanicilar->setSelectionMode(QAbstractItemView::SingleSelection);
    BtnEkle = new QPushButton(QStringLiteral("Ekle"), body);
    BtnEkle->setObjectName(QStringLiteral("BtnEkle"));
    BtnSil = new QPushButton(QStringLiteral("Sil"), body);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnDegistir = new QPushButton(QStringLiteral("Değiştir"), body);
    BtnDegistir->setObjectName(QStringLiteral("BtnDegistir"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BtnEkle, BtnSil, BtnDegistir}) {
        // Not auto-default, so Enter on the page does not click one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(body);
    layout->addWidget(JvListBoxKullanicilar, 1);
    layout->addLayout(buttons);

    connect(BtnEkle, &QPushButton::clicked, this, &TfrmUserManagementWizard::BtnEkleClick);
    connect(BtnSil, &QPushButton::clicked, this, &TfrmUserManagementWizard::BtnSilClick);
    connect(BtnDegistir, &QPushButton::clicked, this, &TfrmUserManagementWizard::BtnDegistirClick);
}

int TfrmUserManagementWizard::showModal()
{
    // Runs before exec, so the list is filled before the wizard appears; if it throws, the wizard
    // is not shown.
    FormShow();
    // The users page is skipped outside administrator mode: decided before
    // the first page change, so "Sonraki >" goes to the closing page then.
    JvWizardInteriorPageUsers->setPageEnabled(shell_.state().AdminSettings.IsAdmin);
    return Ui::exec(*this);
}

void TfrmUserManagementWizard::FormShow()
{
    // Connection data are reloaded first, so the account list is read after them.
    connection_.DetermineDatabaseParameters();
    RefreshUserList();
}

void TfrmUserManagementWizard::JvWizardWelcomePageVOXAExitPage(WizardPageChange&)
{
    JvWizardInteriorPageUsers->setPageEnabled(shell_.state().AdminSettings.IsAdmin);
}

void TfrmUserManagementWizard::JvWizardUserFinishButtonClick()
{
    window_.RestartRequiredProc();
}

void TfrmUserManagementWizard::JvWizardUserCancelButtonClick()
{
    window_.RestartRequiredProc();
}

void TfrmUserManagementWizard::RefreshUserList()
{
    // Cleared first, so a failing session leaves an empty list rather than stale names.
    JvListBoxKullanicilar->clear();
    // Stopped first in case an earlier call left the session running; the login is set while it is
    // stopped.
    IBSSVOXA.stop();
    IBSSVOXA.setLogin();
    IBSSVOXA.start();
    // If listUsers throws, the final stop is skipped and the session stays started.
    JvListBoxKullanicilar->addItems(IBSSVOXA.listUsers());
    IBSSVOXA.stop();
}

QString TfrmUserManagementWizard::selectedName() const
{
    const QListWidgetItem* item = JvListBoxKullanicilar->currentItem();
    // A current item that is not selected counts as no selection and yields an empty name.
    return item && item->isSelected() ? item->text() : QString();
}

bool TfrmUserManagementWizard::selectUser(const QString& name)
{
    const QList<QListWidgetItem*> found = JvListBoxKullanicilar->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // Under single selection, setCurrentItem also selects the item, so selectedName then returns
    // it.
    JvListBoxKullanicilar->setCurrentItem(found.first());
    return true;
}

void TfrmUserManagementWizard::asEntryPoint(const std::function<void()>& work)
{
    // Only std::exception is caught; other exceptions pass on to the caller.
    try {
        work();
    } catch (const std::exception& error) {
        WidgetErrors::report(error);
    }
}

void TfrmUserManagementWizard::BtnEkleClick()
{
    asEntryPoint([this] {
        withCleanup(
            [this] {
                // Add mode with empty fields; the list is refreshed whatever the dialog did.
                TfrmAddUser dialog(shell_, IBSSVOXA, TfrmAddUser::Mode::Add);
                dialog.EditKullanici->clear();
                dialog.EditSifre->clear();
                dialog.CheckBoxYonetici->setChecked(false);
                dialog.showModal();
                RefreshUserList();
            },
            [this] { shell_.state().RestartRequired = true; });
    });
}

void TfrmUserManagementWizard::forSelectedAccount(
    const QString& noSelection, const std::function<void(const QString&, const std::optional<UserAccount>&)>& work)
{
    asEntryPoint([&] {
        // An empty name means no selection: the given message is shown and withCleanup is not
        // reached, so no restart becomes due.
        const QString name = selectedName();
        if (name.isEmpty()) {
            Ui::message(this, K::Caption, noSelection, Ui::Icon::Error);
            return;
        }
        withCleanup(
            [&] {
                IBSSVOXA.setLogin();
                IBSSVOXA.start();
                // lookupUser may return nothing; each work decides what to do with an unknown
                // account.
                work(name, IBSSVOXA.lookupUser(name));
                IBSSVOXA.stop();
                RefreshUserList();
            },
            [this] { shell_.state().RestartRequired = true; });
    });
}

void TfrmUserManagementWizard::BtnDegistirClick()
{
    forSelectedAccount(K::SelectUserToChange, [this](const QString& name, const std::optional<UserAccount>& account) {
        // An unknown account or the server administrator account is skipped silently.
        if (!account || name == QLatin1String(ServerAccounts::kServerAdmin))
            return;
        TfrmAddUser dialog(shell_, IBSSVOXA, TfrmAddUser::Mode::Change);
        dialog.EditKullanici->setText(name);
        // The server never gives a password back: a new one is typed.
        dialog.EditSifre->clear();
        // The check box mirrors whether the account's role equals adminRole.
        dialog.CheckBoxYonetici->setChecked(account->role == QLatin1String(SecurityService::adminRole));
        dialog.showModal();
    });
}

void TfrmUserManagementWizard::BtnSilClick()
{
    forSelectedAccount(K::SelectUserToDelete, [this](const QString& name, const std::optional<UserAccount>& account) {
        // Checked before the lookup result, so the refusal is shown even when the server has no
        // such account.
        if (name == QLatin1String(ServerAccounts::kServerAdmin)) {
            Ui::message(this, K::Caption, K::CannotDeleteSysdba, Ui::Icon::Error);
            return;
        }
        if (!account)
            return;
        // The server account goes first. The table row follows over the user connection; if no row
        // matches the name, only the server account is removed.
        IBSSVOXA.deleteUser(name);
        TVOXA_DM& dm = shell_.dm();
        UserManager::EnsureUserConnection(shell_);
        Dataset& users = dm.dataset(Datasets::IBDataSetUsers);
        if (!users.active())
            users.open();
        if (users.locate(QStringLiteral("USR_NM"), name))
            users.remove();
        // commitRetaining keeps IB_TRUSERS active for the table's later use.
        dm.IB_TRUSERS.commitRetaining();
    });
}
