#include "access/users/TfrmAdminPwdforApp.h"

#include "access/Cp1254Validator.h"
#include "access/users/AdminMode.h"
#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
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
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(BtnTamam, &QPushButton::clicked, this, &TfrmAdminPwdforApp::BtnTamamClick);
    connect(BtnIptal, &QPushButton::clicked, this, &TfrmAdminPwdforApp::BtnIptalClick);
    EnterKeyNavigator::install(this);
}

int TfrmAdminPwdforApp::BtnTamamClick()
{
    done(QDialog::Accepted);
    return result();
}

int TfrmAdminPwdforApp::BtnIptalClick()
{
    shell_.state().RestartRequired = true;
    done(QDialog::Rejected);
    return result();
}

void TfrmAdminPwdforApp::done(int r)
{
    // The dialog always closes; an error of the evaluation (a settings file
    // that cannot be written) is reported and counts as not given.
    int closing = QDialog::Rejected;
    WidgetErrors::guarded([&] { closing = FormCloseQuery(r); });
    QDialog::done(closing);
}

int TfrmAdminPwdforApp::FormCloseQuery(int r)
{
    AppState& s = shell_.state();
    SettingsFile& ini = shell_.settings();
    const QString typed = EdtAdminPwdforApp->text();

    if (s.AdminPwdCreateMode) {
        if (typed.isEmpty())
            return r;
        const QString digest = HashTextToHex(typed);
        ini.write(Setting::AdminPwdforApp, digest);
        ini.writeBack();
        Ui::message(this, K::Caption, K::AppPasswordCreated, Ui::Icon::Information);
        s.StoredAdminPwd = digest;
        s.AdminPwdJustCreated = true;
        return QDialog::Accepted;
    }

    s.AdminPwdJustCreated = false;
    const QString stored = ini.read(Setting::AdminPwdforApp, QString());
    if (stored != HashTextToHex(typed)) {
        Ui::message(this, K::Caption, K::AppPasswordNotGiven, Ui::Icon::Information);
        return QDialog::Rejected;
    }
    s.AdminSettings.IsAdmin = true;
    s.StoredAdminPwd = stored;
    s.VerifiedAdminPwd = stored;
    return r;
}
