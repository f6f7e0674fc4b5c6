#include "invoicing/InvoiceDesignActions.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/AppState.h"
#include "invoicing/TfrmInvoiceSettingQuestionDialog.h"
#include "settings/SettingsFile.h"
#include "shell/ShellContext.h"

#include <QCheckBox>

void AC_DesignInvoiceExecute(ShellContext& shell)
{
    SettingsFile& ini = shell.settings();
    const QString dontShow = ini.read(Setting::DontShowInvoiceDialog);
    if (dontShow.isEmpty() || dontShow == QLatin1String("0")) {
        TfrmInvoiceSettingQuestionDialog question(shell.mainWindow());
        Ui::exec(question);
        ini.write(Setting::DontShowInvoiceDialog, question.CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (dontShow == QLatin1String("1")) {
        Ui::ask(shell.mainWindow(), K::DesignInvoiceNow);
    }
}

void OfferInvoiceDesignAtStartUp(ShellContext& shell)
{
    if (shell.state().InvoiceLayoutComplete)
        return;
    const QString dontShow = shell.settings().read(Setting::DontShowInvoiceDialog);
    if (dontShow.isEmpty() || dontShow == QLatin1String("0"))
        AC_DesignInvoiceExecute(shell);
}
