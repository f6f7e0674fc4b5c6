#pragma once

#include "access/users/ServerAccounts.h"
#include "widgets/WizardDialog.h"

class QListWidget;
class QPushButton;
class ConnectionSteps;
class MainWindowShare;
class ShellContext;

// The user wizard "Kullanıcı Sihirbazı": lists the server's accounts and
// adds, changes and deletes users on the server and in the user table
// together. Its users page is reachable only in administrator mode. Every
// add, change or delete makes a restart due; finishing or cancelling the
// wizard asks the restart question (MainWindowShare::RestartRequiredProc).
//
// Open it with showModal(), which runs FormShow first:
//
//   TfrmUserManagementWizard wizard(shell);
//   wizard.showModal();
class TfrmUserManagementWizard : public WizardDialog
{
    Q_OBJECT

public:
    // accounts: the server accounts the program manages (empty: all).
    TfrmUserManagementWizard(ShellContext& shell, ConnectionSteps& connection, MainWindowShare& window,
                             ServerAccounts::Scope accounts = {});

    WizardPage* JvWizardWelcomePageVOXA = nullptr;
    WizardPage* JvWizardInteriorPageUsers = nullptr;
    WizardPage* JvWizardWelcomePageSon = nullptr;

    QListWidget* JvListBoxKullanicilar = nullptr;
    QPushButton* BtnEkle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnDegistir = nullptr;

    // The server session (security service) of the wizard and its user dialog.
    ServerAccounts IBSSVOXA;

    // FormShow, then the wizard modally on its current page (Ui::exec).
    int showModal();

    // Page and wizard events (attached to the pages and buttons).
    void JvWizardWelcomePageVOXAExitPage(WizardPageChange& change);
    void JvWizardUserFinishButtonClick();
    void JvWizardUserCancelButtonClick();

    // Selects the list entry with this name; false when it is not listed.
    bool selectUser(const QString& name);

public slots:
    // Reloads the connection data (may warn about the factory server password), then lists the accounts.
    void FormShow();
    // Fills the list with every account name of the server, SYSDBA included.
    void RefreshUserList();
    // "Ekle": the user dialog in add mode.
    void BtnEkleClick();
    // "Değiştir": the user dialog in change mode for the selected account.
    void BtnDegistirClick();
    // "Sil": deletes the selected account and its table row, without a question.
    void BtnSilClick();

private:
    void buildUsersPage();
    QString selectedName() const;
    // Runs a button's work; an error it raises goes to the error handler.
    void asEntryPoint(const std::function<void()>& work);
    // "Değiştir" and "Sil": for the selected list entry, logs the server session
    // in, looks the account up and runs `work` with what the server knows of it;
    // then stops the session, refreshes the list and requires a restart. Without
    // a selection it shows `noSelection` instead.
    void forSelectedAccount(const QString& noSelection,
                            const std::function<void(const QString&, const std::optional<UserAccount>&)>& work);

    ShellContext& shell_;
    ConnectionSteps& connection_;
    MainWindowShare& window_;
};
