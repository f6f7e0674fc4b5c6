/*
 * Builds the administrator-password dialog and routes every way of closing it through one
 * evaluation. done() is overridden, so both button slots, Esc and the close box reach
 * FormCloseQuery, which returns either the result to close with or kStaysOpen. closed_ lets the
 * slots tell which of the two happened. The mode is read again at each evaluation, while the
 * confirmation field's visibility is fixed in the constructor.
 */
#include "access/users/TfrmAdminPwdforApp.h"

#include "access/Cp1254Validator.h"
#include "access/users/AdminMode.h"
#include "common/ConstantsUnt.h"
#include "common/PasswordDigest.h"
#include "common/Ui.h"
#include "settings/SettingsFile.h"
#include "shell/ShellContext.h"
#include "widgets/EnterKeyNavigator.h"
#include "widgets/WidgetErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAdminPwdforApp::TfrmAdminPwdforApp(ShellContext& shell)
    : QDialog(shell.mainWindow())
    , shell_(shell)
{
    setObjectName(QStringLiteral("frmAdminPwdforApp"));
    setWindowTitle(QStringLiteral("Yazılımın Yönetici Şifresi"));

    LabelAdminPwdforApp = new QLabel(QStringLiteral("Yazılımın Yönetici Şifresi"), this);
    EdtAdminPwdforApp = new QLineEdit(this);
    EdtAdminPwdforApp->setObjectName(QStringLiteral("EdtAdminPwdforApp"));
    EdtAdminPwdforApp->setEchoMode(QLineEdit::Password);
    EdtAdminPwdforApp->setValidator(new Cp1254Validator(EdtAdminPwdforApp));
    LabelAdminPwdforApp->setBuddy(EdtAdminPwdforApp);
    LabelAdminPwdforAppConfirm = new QLabel(QStringLiteral("Şifre (tekrar)"), this);
    EdtAdminPwdforAppConfirm = new QLineEdit(this);
    EdtAdminPwdforAppConfirm->setObjectName(QStringLiteral("EdtAdminPwdforAppConfirm"));
    EdtAdminPwdforAppConfirm->setEchoMode(QLineEdit::Password);
    EdtAdminPwdforAppConfirm->setValidator(new Cp1254Validator(EdtAdminPwdforAppConfirm));
    LabelAdminPwdforAppConfirm->setBuddy(EdtAdminPwdforAppConfirm);
    // Read once here for the layout; after a password is created in this run StoredAdminPwd is no
    // longer empty, so a later dialog of the same run opens in check mode.
    const bool create = createMode();
    LabelAdminPwdforAppConfirm->setVisible(create);
    EdtAdminPwdforAppConfirm->setVisible(create);

    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    for (QPushButton* b : {BtnTamam, BtnIptal})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnIptal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelAdminPwdforApp);
    layout->addWidget(EdtAdminPwdforApp);
    layout->addWidget(LabelAdminPwdforAppConfirm);
    layout->addWidget(EdtAdminPwdforAppConfirm);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(BtnTamam, &QPushButton::clicked, this, &TfrmAdminPwdforApp::BtnTamamClick);
    connect(BtnIptal, &QPushButton::clicked, this, &TfrmAdminPwdforApp::BtnIptalClick);
    EnterKeyNavigator::install(this);
}

bool TfrmAdminPwdforApp::createMode() const
{
    // Once a password exists in this run, later entries are checked against
    // it: a second entry never silently replaces the password just created.
    const AppState& s = shell_.state();
    return s.AdminPwdCreateMode && s.StoredAdminPwd.isEmpty();
}

int TfrmAdminPwdforApp::BtnTamamClick()
{
    done(QDialog::Accepted);
    return closed_ ? result() : kStaysOpen;
}

int TfrmAdminPwdforApp::BtnIptalClick()
{
    // RestartRequired is set before the evaluation and stays set even when the evaluation keeps
    // the dialog open or accepts it.
    shell_.state().RestartRequired = true;
    done(QDialog::Rejected);
    return closed_ ? result() : kStaysOpen;
}

void TfrmAdminPwdforApp::done(int r)
{
    // An error of the evaluation (a settings file that cannot be written) is
    // reported and counts as not given; a refused entry keeps the dialog open.
    int closing = QDialog::Rejected;
    WidgetErrors::guarded([&] { closing = FormCloseQuery(r); });
    if (closing == kStaysOpen)
        return;
    // closed_ is set only when the base done() is reached, so after a refusal the slots return
    // kStaysOpen.
    closed_ = true;
    QDialog::done(closing);
}

int TfrmAdminPwdforApp::refuse(const QString& text, QLineEdit* field)
{
    Ui::message(this, K::Caption, text, Ui::Icon::Warning);
    field->setFocus();
    return kStaysOpen;
}

int TfrmAdminPwdforApp::FormCloseQuery(int r)
{
    AppState& s = shell_.state();
    SettingsFile& ini = shell_.settings();
    const QString typed = EdtAdminPwdforApp->text();
    const bool pressedTamam = r == QDialog::Accepted;

    if (createMode()) {
        if (typed.isEmpty())
            return pressedTamam ? refuse(K::AppPasswordEmpty, EdtAdminPwdforApp) : r;
        if (typed != EdtAdminPwdforAppConfirm->text()) {
            // The mismatching confirmation is cleared so that it is typed again; this refusal
            // holds for any way of closing.
            EdtAdminPwdforAppConfirm->clear();
            return refuse(K::AppPasswordsDiffer, EdtAdminPwdforAppConfirm);
        }
        const QString digest = PasswordDigest::make(typed);
        // Only the digest goes to the settings file, and writeBack saves the file at once, before
        // the message is shown.
        ini.write(Setting::AdminPwdforApp, digest);
        ini.writeBack();
        Ui::message(this, K::Caption, K::AppPasswordCreated, Ui::Icon::Information);
        s.StoredAdminPwd = digest;
        s.AdminPwdJustCreated = true;
        return QDialog::Accepted;
    }

    // Only Tamam refuses an empty entry here; any other close carries the empty entry on into the
    // digest check below.
    if (typed.isEmpty() && pressedTamam)
        return refuse(K::EnterPassword, EdtAdminPwdforApp);
    s.AdminPwdJustCreated = false;
    QString stored = ini.read(Setting::AdminPwdforApp, QString());
    const PasswordDigest::Result checked = PasswordDigest::check(typed, stored);
    if (!checked.matches) {
        Ui::message(this, K::Caption, K::AppPasswordNotGiven, Ui::Icon::Information);
        return QDialog::Rejected;
    }
    if (checked.outdated) {
        // A digest of an earlier version is replaced by the present form the
        // first time the password is given right.
        stored = PasswordDigest::make(typed);
        ini.write(Setting::AdminPwdforApp, stored);
        ini.writeBack();
    }
    // The button's result r is returned, so a right entry closed by İptal still switches
    // administrator mode on and keeps the digest, but the dialog closes Rejected.
    s.AdminSettings.IsAdmin = true;
    s.StoredAdminPwd = stored;
    // Both fields take the digest as it is in the file after any upgrade, so they hold the present
    // form.
    s.VerifiedAdminPwd = stored;
    return r;
}
