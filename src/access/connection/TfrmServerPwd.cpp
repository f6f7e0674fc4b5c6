/*
 * Lays out a label, a masked field and a single Tamam button, and routes the click through
 * WidgetErrors::guarded into BtnTamamClick, which checks the password and stores it in the shell's
 * AppState and settings before accepting.
 */
#include "access/connection/TfrmServerPwd.h"

#include "common/ConstantsUnt.h"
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

TfrmServerPwd::TfrmServerPwd(ShellContext& shell)
    : QDialog(shell.mainWindow())
    , shell_(shell)
{
    setObjectName(QStringLiteral("frmServerPwd"));
    setWindowTitle(QStringLiteral("Sunucu Şifresi"));

    LabelSunucuSifresi = new QLabel(QStringLiteral("Sunucu Şifresi (varsayılan: pondlever)"), this);
    EditSunucuSifresi = new QLineEdit(this);
    EditSunucuSifresi->setObjectName(QStringLiteral("EditSunucuSifresi"));
    EditSunucuSifresi->setEchoMode(QLineEdit::Password);
    LabelSunucuSifresi->setBuddy(EditSunucuSifresi);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnTamam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelSunucuSifresi);
    layout->addWidget(EditSunucuSifresi);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    // Errors cannot leave a slot through the event loop: they go to the error handler.
    connect(BtnTamam, &QPushButton::clicked, this, [this] { WidgetErrors::guarded([this] { BtnTamamClick(); }); });
    EnterKeyNavigator::install(this);
}

int TfrmServerPwd::BtnTamamClick()
{
    AppState& s = shell_.state();
    SettingsFile& ini = shell_.settings();
    const QString typed = EditSunucuSifresi->text();
    if (typed.isEmpty()) {
        Ui::message(this, K::Caption, K::EnterPassword, Ui::Icon::Warning);
        EditSunucuSifresi->setFocus();
        // The dialog is not accepted, so the caller's exec keeps running until a non-empty
        // password is given.
        return kStaysOpen;
    }

    // A password typed while the key is absent is saved at once, so later starts find SYSDBAPwd
    // present.
    if (!typed.isEmpty() && !s.settingPresent(Setting::SYSDBAPwd)) {
        s.SysdbaPassword = typed;
        ini.write(Setting::SYSDBAPwd, s.SysdbaPassword);
    }
    s.SysdbaPassword = typed;
    // After a failed connection test the typed password is taken as the correction and saved;
    // otherwise it lasts only for this run.
    if (s.DBTestFailed)
        ini.write(Setting::SYSDBAPwd, s.SysdbaPassword);

    accept();
    // After accept() this is QDialog::Accepted.
    return result();
}
