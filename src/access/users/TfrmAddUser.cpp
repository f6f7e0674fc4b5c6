/*
 * Builds the user dialog and carries one click of its button through the server account and the
 * user-table row. The click attaches the main connection and the wizard's session, checks the
 * name, and only then adds or changes. keepOpen_ records a refusal that must keep the dialog open,
 * and the cleanup lambda reads it to decide whether to accept. Every server change is followed by
 * writeRow, so the row is written only after the server took the account.
 */
#include "access/users/TfrmAddUser.h"

#include "access/Cp1254Validator.h"
#include "access/users/ServerAccounts.h"
#include "access/users/UserManager.h"
#include "common/ConstantsUnt.h"
#include "common/PasswordDigest.h"
#include "common/TerminateProcess.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/fb/SecurityService.h"
#include "shell/ShellContext.h"
#include "widgets/EnterKeyNavigator.h"
#include "widgets/WidgetErrors.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAddUser::TfrmAddUser(ShellContext& shell, ServerAccounts& service, Mode mode)
    : QDialog(shell.mainWindow())
    , mode_(mode)
    , shell_(shell)
    , service_(service)
{
    setObjectName(QStringLiteral("frmAddUser"));
    setWindowTitle(QStringLiteral("Kullanıcı Ekle"));

    EditKullanici = new QLineEdit(this);
    EditKullanici->setObjectName(QStringLiteral("EditKullanici"));
    EditKullanici->setValidator(new Cp1254Validator(EditKullanici));
    EditSifre = new QLineEdit(this);
    EditSifre->setObjectName(QStringLiteral("EditSifre"));
    EditSifre->setEchoMode(QLineEdit::Password);
    EditSifre->setValidator(new Cp1254Validator(EditSifre));
    CheckBoxYonetici = new QCheckBox(QStringLiteral("Yönetici?"), this);
    CheckBoxYonetici->setObjectName(QStringLiteral("CheckBoxYonetici"));
    btnEkle_Degistir = new QPushButton(QStringLiteral("Ekle"), this);
    btnEkle_Degistir->setObjectName(QStringLiteral("btnEkle_Degistir"));
    // Auto-default is off so that Enter does not press the button and is left to
    // EnterKeyNavigator.
    btnEkle_Degistir->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı adı"), EditKullanici);
    fields->addRow(QStringLiteral("Kullanıcı şifresi"), EditSifre);
    fields->addRow(QString(), CheckBoxYonetici);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnEkle_Degistir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    // textEdited fires only on the user's own edits, not on setText, so the setText inside
    // EditKullaniciKeyPress does not call the slot again.
    connect(EditKullanici, &QLineEdit::textEdited, this, &TfrmAddUser::EditKullaniciKeyPress);
    connect(btnEkle_Degistir, &QPushButton::clicked, this, &TfrmAddUser::btnEkle_DegistirClick);
    EnterKeyNavigator::install(this);
}

QString TfrmAddUser::FoldUserName(const QString& text)
{
    QString out = text;
    // Each character maps to exactly one character, so the length never changes; a plain ASCII i
    // falls to the default branch and becomes I, e.g. "iğne" gives "IGNE".
    for (QChar& c : out) {
        switch (c.unicode()) {
        case u'ç': case u'Ç': c = u'C'; break;
        case u'ğ': case u'Ğ': c = u'G'; break;
        case u'ı': case u'İ': c = u'I'; break;
        case u'ö': case u'Ö': c = u'O'; break;
        case u'ş': case u'Ş': c = u'S'; break;
        case u'ü': case u'Ü': c = u'U'; break;
        default:
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - (u'a' - u'A'));
        }
    }
    return out;
}

int TfrmAddUser::showModal()
{
    FormShow();
    return Ui::exec(*this);
}

void TfrmAddUser::FormShow()
{
    btnEkle_Degistir->setText(mode_ == Mode::Add ? QStringLiteral("Ekle") : QStringLiteral("Değiştir"));
}

void TfrmAddUser::EditKullaniciKeyPress()
{
    const QString folded = FoldUserName(EditKullanici->text());
    // Returning when nothing changed avoids setText, which would move the cursor to the end and
    // clear the field's undo history.
    if (folded == EditKullanici->text())
        return;
    const int cursor = EditKullanici->cursorPosition();
    EditKullanici->setText(folded);
    // Folding keeps the length, so the old cursor position is still inside the text.
    EditKullanici->setCursorPosition(cursor);
}

int TfrmAddUser::btnEkle_DegistirClick()
{
    TVOXA_DM& dm = shell_.dm();
    keepOpen_ = false;
    // Accepts the dialog unless a refusal set keepOpen_, then drops the main connection and rolls
    // back an open IB_TRVOXA transaction, on success and on error alike.
    auto cleanUp = [&] {
        if (!keepOpen_)
            accept();
        if (dm.IBDBVOXA.connected())
            dm.IBDBVOXA.detach();
        if (dm.IB_TRVOXA.active())
            dm.IB_TRVOXA.rollback();
    };

    try {
        if (!dm.IBDBVOXA.connected())
            dm.IBDBVOXA.attach();
        if (!dm.IB_TRVOXA.active())
            dm.IB_TRVOXA.start();
        if (!service_.active())
            service_.start();

        const QString name = FoldUserName(EditKullanici->text());
        const QString password = EditSifre->text();
        const bool admin = CheckBoxYonetici->isChecked();
        if (checkName(name)) {
            if (mode_ == Mode::Add)
                addUser(name, password, admin);
            else
                changeUser(name, password, admin);
        }
        service_.stop();
    } catch (const std::exception& error) {
        // On an error the dialog closes even if a refusal had asked to keep it open; stopping the
        // session and the cleanup each run guarded, so a failure in one does not skip the other or
        // the report.
        keepOpen_ = false;
        WidgetErrors::guarded([&] { service_.stop(); });
        WidgetErrors::guarded(cleanUp);
        WidgetErrors::report(error);
        return result();
    }
    cleanUp();
    // After a refusal the dialog is still shown, so kStaysOpen is returned instead of result().
    return keepOpen_ ? kStaysOpen : result();
}

bool TfrmAddUser::checkName(const QString& name)
{
    QString refusal;
    if (name.isEmpty()) {
        refusal = K::EnterUserName;
    } else {
        if (!UserManager::UsableUserName(shell_, name))
            refusal = K::UserNameRefused;
    }
    if (refusal.isEmpty())
        return true;
    Ui::message(this, K::Caption, refusal, Ui::Icon::None);
    EditKullanici->setFocus();
    keepOpen_ = true;
    return false;
}

bool TfrmAddUser::passwordGiven(const QString& password)
{
    if (!password.isEmpty())
        return true;
    Ui::message(this, K::Caption, K::EnterPassword, Ui::Icon::None);
    EditSifre->setFocus();
    keepOpen_ = true;
    return false;
}

void TfrmAddUser::addUser(const QString& name, const QString& password, bool admin)
{
    // An existing account ends the click without setting keepOpen_, so the dialog then closes; the
    // password is checked only after this.
    if (service_.lookupUser(name)) {
        Ui::message(this, K::Caption, K::UserAlreadyExists, Ui::Icon::None);
        return;
    }
    if (!passwordGiven(password))
        return;
    service_.addUser(name, password, QLatin1String(admin ? SecurityService::adminRole : SecurityService::userRole));
    writeRow(true, name, password, admin);
}

void TfrmAddUser::changeUser(const QString& name, const QString& password, bool admin)
{
    // The server administrator's password is changed in the connection wizard,
    // where the settings file follows it; changed here, the program could no
    // longer reach its database.
    if (name == QLatin1String(ServerAccounts::kServerAdmin)) {
        Ui::message(this, K::Caption, K::CannotChangeSysdba, Ui::Icon::None);
        return;
    }
    if (!service_.lookupUser(name)) {
        Ui::message(this, K::Caption, K::UserDoesNotExist, Ui::Icon::None);
        return;
    }
    if (!passwordGiven(password))
        return;
    service_.modifyUser(name, password, QLatin1String(admin ? SecurityService::adminRole : SecurityService::userRole));
    writeRow(false, name, password, admin);
}

void TfrmAddUser::writeRow(bool insert, const QString& name, const QString& password, bool admin)
{
    TVOXA_DM& dm = shell_.dm();
    // The row is written over the user connection that EnsureUserConnection sets up, and the
    // dataset is reopened so that locate sees the current rows.
    UserManager::EnsureUserConnection(shell_);
    Dataset& users = dm.dataset(Datasets::IBDataSetUsers);
    users.close();
    users.open();
    if (insert) {
        users.append();
    } else {
        // A name with a server account but no row leaves the table unchanged and returns without a
        // message.
        if (!users.locate(QStringLiteral("USR_NM"), name))
            return;
        users.edit();
    }
    users.setValue(QStringLiteral("USR_NM"), name);
    users.setValue(QStringLiteral("USR_PW"), PasswordDigest::make(password));
    users.setValue(QStringLiteral("USR_ADMIN"), admin ? 1 : 0);
    users.post();
    // commitRetaining keeps the users transaction open after the commit, so the reopened dataset
    // stays usable.
    dm.IB_TRUSERS.commitRetaining();
}
