/*
 * Builds the login dialog: a lookup list of users fed by DSUsers, a masked password edit, and OK
 * and Cancel buttons that both go through done(). An Accepted close runs tryLogin. It attaches
 * IBDBVOXA again with the picked user's name, the typed password and a role chosen from USR_ADMIN,
 * and closes only if the server accepts. A refused or declined try puts back the connection
 * settings the list was read with, reloads the user table on the same user and keeps the dialog
 * open. Any other close runs cancelLogin, and showCurrentUser keeps the list's shown row equal to
 * the user table's current row.
 */
#include "access/users/TfrmLogin.h"

#include "access/ConnectionData.h"
#include "access/Cp1254Validator.h"
#include "access/users/OwnPassword.h"
#include "common/ConstantsUnt.h"
#include "common/TerminateProcess.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "shell/ShellContext.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/EnterKeyNavigator.h"
#include "widgets/LookupListModel.h"
#include "widgets/WidgetErrors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each step is guarded by its own state check, so this is harmless on a connection that is already
// down; tryLogin relies on that when restore runs it a second time.
void disconnectMain(TVOXA_DM& dm)
{
    if (dm.IBDBVOXA.connected())
        dm.IBDBVOXA.detach();
    if (dm.IB_TRVOXA.active())
        dm.IB_TRVOXA.rollback();
}

} // namespace

TfrmLogin::TfrmLogin(ShellContext& shell)
    : QDialog(shell.mainWindow())
    , shell_(shell)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Giriş Yap"));

    DBLookupComboBoxKULLANICIADI = new DBLookupComboBox(this);
    DBLookupComboBoxKULLANICIADI->setObjectName(QStringLiteral("DBLookupComboBoxKULLANICIADI"));
    DBLookupComboBoxKULLANICIADI->setToolTip(QStringLiteral("Kullanıcı Adı (Seçiniz!)"));
    // Rows are keyed by USER_ID and show USR_NM; the box's row index is used as the dataset's row
    // index both ways.
    DBLookupComboBoxKULLANICIADI->setListSource(&shell_.dm().dataSource(Sources::DSUsers),
                                                QStringLiteral("USER_ID"), {QStringLiteral("USR_NM")});
    EditSifre = new QLineEdit(this);
    EditSifre->setObjectName(QStringLiteral("EditSifre"));
    EditSifre->setEchoMode(QLineEdit::Password);
    // The password is later sent with lc_ctype=WIN1254, so input is limited to what
    // Cp1254Validator accepts.
    EditSifre->setValidator(new Cp1254Validator(EditSifre));
    EditSifre->setToolTip(QStringLiteral("Şifre (lütfen giriniz!...)"));
    ButtonOK = new QPushButton(QStringLiteral("Tamam"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonCANCEL = new QPushButton(QStringLiteral("İptal"), this);
    ButtonCANCEL->setObjectName(QStringLiteral("ButtonCANCEL"));
    // Neither button is auto-default, so Enter does not click one through the dialog's
    // default-button handling; Enter is left to the EnterKeyNavigator installed below.
    for (QPushButton* b : {ButtonOK, ButtonCANCEL})
        b->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Adı"), DBLookupComboBoxKULLANICIADI);
    fields->addRow(QStringLiteral("Şifre"), EditSifre);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCANCEL);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    setTabOrder(EditSifre, ButtonOK);
    setTabOrder(ButtonOK, ButtonCANCEL);
    // Closes the tab cycle: password, OK, Cancel, then back to the list.
    setTabOrder(ButtonCANCEL, DBLookupComboBoxKULLANICIADI);

    // After the list's own handling (which shows no row for an unbound box):
    // the pick moves the user table, and the box shows the table's row.
    connect(DBLookupComboBoxKULLANICIADI, qOverload<int>(&QComboBox::activated), this,
            &TfrmLogin::DBLookupComboBoxKULLANICIADIChange);
    // A reloaded list or a moved table row would leave a stale index in the box; both resync it to
    // the table's row.
    connect(DBLookupComboBoxKULLANICIADI->listModel(), &LookupListModel::listChanged, this,
            &TfrmLogin::showCurrentUser);
    connect(&shell_.dm().dataSource(Sources::DSUsers), &DataSource::rowMoved, this,
            &TfrmLogin::showCurrentUser);
    connect(ButtonOK, &QPushButton::clicked, this, &TfrmLogin::ButtonOKClick);
    connect(ButtonCANCEL, &QPushButton::clicked, this, &TfrmLogin::ButtonCANCELClick);
    EnterKeyNavigator::install(this);
    // Initial sync, before any signal has fired.
    showCurrentUser();
}

void TfrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base handling on every show, so the list gets focus each time the dialog
    // opens.
    FormShow();
}

void TfrmLogin::FormShow()
{
    DBLookupComboBoxKULLANICIADI->setFocus();
}

void TfrmLogin::showCurrentUser()
{
    const Dataset& users = shell_.dm().dataset(Datasets::IBDataSetUsers);
    // A closed table clears the box (-1) instead of showing a row that may not exist.
    DBLookupComboBoxKULLANICIADI->setCurrentIndex(users.active() ? users.currentRow() : -1);
}

void TfrmLogin::DBLookupComboBoxKULLANICIADIChange(int row)
{
    // An out-of-range row (for example -1, or 5 with 5 records) moves nothing; the resync below
    // then shows the table's unchanged row again.
    WidgetErrors::guarded([&] {
        Dataset& users = shell_.dm().dataset(Datasets::IBDataSetUsers);
        if (users.active() && row >= 0 && row < users.recordCount())
            users.moveTo(row);
    });
    showCurrentUser();
}

bool TfrmLogin::pickUser(const QString& name)
{
    const int row = DBLookupComboBoxKULLANICIADI->findText(name, Qt::MatchExactly);
    if (row < 0)
        return false;
    // Goes through the same activated handler as a real pick, so the table moves as it would for
    // the user.
    emit DBLookupComboBoxKULLANICIADI->activated(row);
    return true;
}

int TfrmLogin::ButtonOKClick()
{
    done(QDialog::Accepted);
    // closed_ is set only when done() really closed, so a refused try returns kStaysOpen (-1)
    // instead of a stale result().
    return closed_ ? result() : kStaysOpen;
}

int TfrmLogin::ButtonCANCELClick()
{
    done(QDialog::Rejected);
    return closed_ ? result() : kStaysOpen;
}

void TfrmLogin::done(int r)
{
    bool mayClose = false;
    // mayClose starts false, so a query that does not finish leaves the dialog open.
    WidgetErrors::guarded([&] { mayClose = FormCloseQuery(r); });
    if (!mayClose)
        return;
    // Set before the base call so the button slots can tell a real close from a refused one.
    closed_ = true;
    QDialog::done(r);
}

bool TfrmLogin::FormCloseQuery(int r)
{
    // Only Accepted tries the login; Rejected, including a reject() from Escape, cancels and
    // always closes.
    if (r == QDialog::Accepted)
        return tryLogin();
    cancelLogin();
    return true;
}

bool TfrmLogin::tryLogin()
{
    AppState& s = shell_.state();
    TVOXA_DM& dm = shell_.dm();
    Dataset& users = dm.dataset(Datasets::IBDataSetUsers);

    // With no current row the name is empty, IsAdmin is 0 and triedKey stays null.
    const bool onRow = users.active() && users.currentRow() >= 0;
    s.CurrentUser.UserNm = onRow ? users.value(QStringLiteral("USR_NM")).toString() : QString();
    s.CurrentUser.IsAdmin = onRow ? users.value(QStringLiteral("USR_ADMIN")).toInt() : 0;
    const QVariant triedKey = onRow ? users.value(QStringLiteral("USER_ID")) : QVariant();
    // Checked before anything is disconnected, so an empty password leaves the connection as it
    // was.
    if (EditSifre->text().isEmpty()) {
        // The server never accepts an empty password: asked for before it is tried.
        Ui::message(this, K::Caption, K::EnterPassword, Ui::Icon::Warning);
        EditSifre->setFocus();
        return false;
    }

    disconnectMain(dm);
    // Saved after the disconnect but before the new settings, so restore can return to the
    // connection the list was read on.
    const QStringList kept = dm.IBDBVOXA.params();
    const QString keptName = dm.IBDBVOXA.databaseName();
    // The password must stay at index 1: a changed password is written back at params[1].
    QStringList params{QStringLiteral("user_name=") + s.CurrentUser.UserNm,
                       QStringLiteral("password=") + EditSifre->text(), QStringLiteral("lc_ctype=WIN1254")};
    // IsAdmin 1 gives YONETICI, 0 gives KULLANICI, and any other value sends no role.
    if (s.CurrentUser.IsAdmin == 1)
        params << QStringLiteral("sql_role_name=YONETICI");
    else if (s.CurrentUser.IsAdmin == 0)
        params << QStringLiteral("sql_role_name=KULLANICI");
    dm.IBDBVOXA.setParams(params);
    dm.IBDBVOXA.setDatabaseName(ConnectionData::DatabaseName(s.ServerName, s.DatabaseFilePath));

    try {
        dm.IBDBVOXA.attach();
        dm.IB_TRVOXA.start();
    } catch (const std::exception&) {
        // The server's refusal is answered below, whatever its reason.
    }
    // Back to the connection the list was read on, for another try.
    const auto restore = [&] {
        disconnectMain(dm);
        dm.IBDBVOXA.setParams(kept);
        dm.IBDBVOXA.setDatabaseName(keptName);
        dm.IBDBVOXA.attach();
    };
    // Success is judged only by connected(), since attach errors were swallowed above.
    if (dm.IBDBVOXA.connected()) {
        std::optional<QString> password;
        try {
            // If this throws, the old connection is put back before the error goes on to done's
            // guard.
            password = OwnPassword::AfterLogin(shell_, this, EditSifre->text());
        } catch (const std::exception&) {
            restore();
            throw;
        }
        if (password) {
            // A password just changed is the one later connections use.
            params[1] = QStringLiteral("password=") + *password;
            dm.IBDBVOXA.setParams(params);
            s.LoginParams = params;
            return true;
        }
        // An empty result counts as a refusal: the password is cleared and the old connection
        // restored.
        EditSifre->clear();
    } else {
        Ui::message(this, K::Caption, K::WrongLoginPassword, Ui::Icon::Error);
    }
    restore();
    users.close();
    // Reopening reloads the table. locate then returns it to the tried user; with a null key it
    // stays where open leaves it.
    users.open();
    // The next try is for the same user, as the list still shows him.
    if (!triedKey.isNull())
        users.locate(QStringLiteral("USER_ID"), triedKey);
    showCurrentUser();
    EditSifre->setFocus();
    return false;
}

void TfrmLogin::cancelLogin()
{
    // Leaves IBDBVOXA detached, with nothing reattached.
    disconnectMain(shell_.dm());
    shell_.state().CurrentUser.UserNm.clear();
}
