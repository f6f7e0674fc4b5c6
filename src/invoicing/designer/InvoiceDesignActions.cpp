#include "invoicing/designer/InvoiceDesignActions.h"

#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "common/Ui.h"
#include "db/AppState.h"
#include "db/DatasetName.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "invoicing/TfrmInvoiceSettingQuestionDialog.h"
#include "invoicing/designer/InvoiceImage.h"
#include "invoicing/designer/InvoicePrintData.h"
#include "invoicing/designer/TfrmInvoicePrintOut.h"
#include "invoicing/designer/TfrmInvoicePrintOutSettingWizard.h"
#include "settings/SettingsFile.h"
#include "shell/ShellContext.h"

#include <QCheckBox>

void AC_DesignInvoiceExecute(ShellContext& shell)
{
    SettingsFile& ini = shell.settings();
    TfrmInvoicePrintOutSettingWizard wizard(ini, shell.state().AppFolder, shell.mainWindow());
    const QString dontShow = ini.read(Setting::DontShowInvoiceDialog);
    bool design = false;
    if (dontShow.isEmpty() || dontShow == QLatin1String("0")) {
        TfrmInvoiceSettingQuestionDialog question(shell.mainWindow());
        design = Ui::exec(question) == QDialog::Accepted;
        ini.write(Setting::DontShowInvoiceDialog, question.CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (dontShow == QLatin1String("1")) {
        design = Ui::ask(shell.mainWindow(), K::DesignInvoiceNow);
    }
    if (design)
        Ui::exec(wizard);
}

void OfferInvoiceDesignAtStartUp(ShellContext& shell)
{
    if (shell.state().InvoiceLayoutComplete)
        return;
    const QString dontShow = shell.settings().read(Setting::DontShowInvoiceDialog);
    if (dontShow.isEmpty() || dontShow == QLatin1String("0"))
        AC_DesignInvoiceExecute(shell);
}

void AC_Load_Invoice_ImageExecute(ShellContext& shell)
{
    if (auto* wizard = TfrmInvoicePrintOutSettingWizard::openWizard()) {
        wizard->AC_Load_Invoice_ImageExecute();
        return;
    }
    const QString chosen = Ui::openFileName(shell.mainWindow());
    if (chosen.isEmpty())
        return;
    // A file that is no usable picture is named, and the former choice stays.
    try {
        InvoiceImage::load(chosen);
    } catch (const InvoiceImageError& e) {
        Ui::message(shell.mainWindow(), K::Caption, e.message, Ui::Icon::Warning);
        return;
    }
    shell.settings().write(Setting::InvoiceImage, chosen);
}

InvoicePrintData readInvoicePrintData(TVOXA_DM& dm)
{
    ApplyInvoiceCurrencyFormat();
    InvoicePrintData out;
    out.currency = InvoiceCurrencyFormat::current();
    Dataset& invoice = dm.dataset(Datasets::IBDataSetInvoice);
    const auto text = [](Dataset& ds, const char* column) {
        const Field* f = ds.findField(QLatin1String(column));
        return f && !f->isNull() ? f->asString() : QString();
    };
    const auto amount = [](Dataset& ds, const char* column) {
        const Field* f = ds.findField(QLatin1String(column));
        return f && !f->isNull() ? f->value().toDouble() : 0.0;
    };
    if (invoice.active() && !invoice.isEmpty()) {
        out.clientName = text(invoice, "INV_CLI_NA_LOKUP");
        out.address = text(invoice, "INV_CLI_ADDR");
        out.taxOffice = text(invoice, "INV_CLI_TAX_OFF");
        out.taxNumber = text(invoice, "INV_CLI_TAX_ID");
        out.date = invoice.fieldByName(QStringLiteral("INV_DATE"))->value().toDate();
        out.amountInWords = text(invoice, "INV_GRAND_TOT_IN_WRITING");
        out.total = amount(invoice, "INV_TOTAL");
        out.tax = amount(invoice, "INV_TAX");
        out.grandTotal = amount(invoice, "INV_GRAND_TOTAL");
        out.notes = text(invoice, "INV_NOTES");
    }
    Dataset& items = dm.dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (items.active() && !items.isEmpty()) {
        items.first();
        while (!items.eof()) {
            InvoicePrintItem item;
            item.description = text(items, "INV_ITEMS_DESCR");
            item.quantity = amount(items, "INV_ITEMS_QTY");
            const Field* price = items.findField(QStringLiteral("INV_ITEMS_UNIT_PRICE"));
            if (price && !price->isNull())
                item.unitPrice = price->value().toDouble();
            item.amount = amount(items, "INV_ITEMS_GRSS_TOT");
            out.items << item;
            items.next();
        }
    }
    return out;
}

void PrintCurrentInvoice(ShellContext& shell)
{
    TfrmInvoicePrintOut window(shell.settings(), shell.state().AppFolder, shell.mainWindow());
    window.AssignDataToLabelsProc(readInvoicePrintData(shell.dm()));
    window.run();
}
