#include "invoicing/InvoiceDesignActions.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/Shell.h"
#include "invoicing/TfrmInvoiceSettingQuestionDialog.h"
#include "settings/SettingsFile.h"

#include <QCheckBox>

#include <algorithm>

namespace {
const QString kDontShow = QStringLiteral("DontShowInvoiceDialog");
}

void AC_DesignInvoiceExecute(Shell& shell)
{
    SettingsFile& ini = shell.settings();
    const QString dontShow = ini.read(kDontShow);
    if (dontShow.isEmpty() || dontShow == QLatin1String("0")) {
        TfrmInvoiceSettingQuestionDialog question(shell.mainWindow());
        Ui::exec(question);
        ini.write(kDontShow, question.CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (dontShow == QLatin1String("1")) {
        Ui::ask(shell.mainWindow(), K::DesignInvoiceNow);
    }
}

void OfferInvoiceDesignAtStartUp(Shell& shell)
{
    const auto& present = shell.state().LayoutKeyPresent;
    if (std::all_of(present.begin(), present.end(), [](bool p) { return p; }))
        return;
    const QString dontShow = shell.settings().read(kDontShow);
    if (dontShow.isEmpty() || dontShow == QLatin1String("0"))
        shell.AC_DesignInvoiceExecute();
}
