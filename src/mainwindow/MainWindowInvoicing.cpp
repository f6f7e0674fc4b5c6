// The invoicing actions and the invoice sheets' fields: the client, bank and
// currency choices of the invoice, the tax rate and tax-included box of an
// item, the items sheet's button that adds orders and extras.

#include "mainwindow/TfrmMain.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "invoicing/wizards/InvoiceFieldHandlers.h"
#include "invoicing/wizards/TfrmAddBankAccount.h"
#include "invoicing/wizards/TfrmAddCurrencyWizard.h"
#include "invoicing/wizards/TfrmAddNewInvoice.h"
#include "invoicing/wizards/TfrmAddTaxRatesWizard.h"
#include "invoicing/wizards/TfrmPromptForAddingOrdersandOrderItems.h"
#include "mainwindow/PageControl.h"
#include "shell/ShellContext.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/WidgetErrors.h"

#include <QFormLayout>
#include <QPushButton>

#include <stdexcept>

namespace {

template <class Control>
Control* fieldOn(QWidget* sheet, const QString& name)
{
    auto* control = sheet->findChild<Control*>(name);
    if (!control)
        throw std::logic_error("no field " + name.toStdString() + " on " + sheet->objectName().toStdString());
    return control;
}

// The sheets of the invoicing tab the actions show.
const char* const kInvoicing = "TabSheetMainInvoicing";
const char* const kInvoicePages = "JvPageControlInvoice";

} // namespace

void TfrmMain::InvoiceFieldHandlersDeleter::operator()(InvoiceFieldHandlers* handlers) const { delete handlers; }

InvoiceFieldHandlers& TfrmMain::invoiceFieldHandlers() const { return *invoicing_; }

std::optional<bool> TfrmMain::taxIncludedShown()
{
    // The items sheet's own box (a wizard's box of the same name shows the same column).
    QWidget* items = sheets_.value(QStringLiteral("TabSheetInvoiceItems"));
    auto* box = items ? items->findChild<DBCheckBox*>(QStringLiteral("DBChckBxINV_ITEMS_TAX_INCLUDED")) : nullptr;
    if (!box)
        return std::nullopt;
    return box->isChecked();
}

void TfrmMain::connectInvoicing()
{
    invoicing_.reset(new InvoiceFieldHandlers(shell_.dm(), calendarEditors(), *this, [this] { return pageChanging(); }));
    InvoiceFieldHandlers& h = *invoicing_;
    auto guarded = [](auto handler) { return [handler] { WidgetErrors::guarded(handler); }; };

    QWidget* invoice = sheet(QStringLiteral("TabSheetInvoiceInvoice"));
    auto* client = fieldOn<DBLookupComboBox>(invoice, QStringLiteral("DBLkpCmbBxINV_CLI_ID_FR"));
    connect(client, &DBLookupComboBox::closeUp, this, guarded([&h] { h.ComboBoxChangeProcInvoiceMain(); }));
    connect(client, &DBLookupComboBox::keyUp, this, [&h](int key) {
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            WidgetErrors::guarded([&h] { h.ComboBoxChangeProcInvoiceMain(); });
    });
    connect(fieldOn<DBLookupComboBox>(invoice, QStringLiteral("DBLkpCmbBxINV_BANK_ID_FR")), &DBLookupComboBox::closeUp,
            this, guarded([&h] { h.DBLkpCmbBxINV_BANK_ID_FRCloseUp(); }));
    connect(fieldOn<DBLookupComboBox>(invoice, QStringLiteral("DBLkpCmbBxINV_CUR_ID_FR")), &DBLookupComboBox::closeUp,
            this, guarded([&h] { h.DBLkpCmbBxINV_CUR_ID_FRCloseUp(); }));

    QWidget* items = sheet(QStringLiteral("TabSheetInvoiceItems"));
    auto* rate = fieldOn<DBLookupComboBox>(items, QStringLiteral("DBLkpCmbBxINV_ITEMS_TAX_RATE"));
    connect(rate, &DBLookupComboBox::exited, this, guarded([&h] { h.DBLkupCmbBxINV_ITEMS_TAX_RATEExit(); }));
    connect(fieldOn<DBCheckBox>(items, QStringLiteral("DBChckBxINV_ITEMS_TAX_INCLUDED")), &DBCheckBox::exited, this,
            guarded([&h] { h.DBChckBxINV_ITEMS_TAX_INCLUDEDExit(); }));
    connect(rate, &DBLookupComboBox::closeUp, this, guarded([&h] { h.DBLkupCmbBxINV_ITEMS_TAX_RATECloseUp(); }));

    // The button that adds orders and extras, below the item's amounts.
    QWidget* last = fieldOn<QWidget>(items, QStringLiteral("DBEditINV_ITEMS_GRAND_TOTAL"));
    auto* form = qobject_cast<QFormLayout*>(last->parentWidget()->layout());
    auto* add = new QPushButton(QStringLiteral("Sipariş ve Ekstraları"), last->parentWidget());
    add->setObjectName(QStringLiteral("btnORD_EXT"));
    add->setToolTip(QStringLiteral("Siparişi ve ekstraları seçiniz!..."));
    form->addRow(QString(), add);
    connect(add, &QPushButton::clicked, this, [this] { WidgetErrors::guarded([this] { btnORD_EXTClick(); }); });
}

void TfrmMain::btnORD_EXTClick()
{
    Dataset& items = shell_.dm().dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (!items.active())
        return;
    // An item that is stored and comes from an order: the invoice has items already.
    const bool issued = items.currentRow() >= 0 && !items.value(QStringLiteral("INV_ITEMS_ID")).isNull()
        && !items.value(QStringLiteral("INV_ITEMS_ORD_ID_FR")).isNull();
    if (issued && !Ui::ask(this, K::InvoiceAlreadyIssued))
        return;
    TfrmPromptForAddingOrdersandOrderItems::open(*this, *invoicing_);
}

// ---------------------------------------------------------------- the actions

void TfrmMain::AC_AddNewInvoiceExecute() { TfrmAddNewInvoice::open(*this, *invoicing_); }

void TfrmMain::AC_AddInvoiceItemsToInvoiceExecute()
{
    showSheets(QLatin1String(kInvoicing), QLatin1String(kInvoicePages), QStringLiteral("TabSheetInvoiceItems"));
    mainTabChanged();
    Dataset& items = shell_.dm().dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (items.active() && !items.isEmpty() && !items.isEditing())
        items.append();
    TfrmPromptForAddingOrdersandOrderItems::open(*this, *invoicing_);
}

void TfrmMain::AC_TaxesExecute()
{
    showSheets(QLatin1String(kInvoicing), QLatin1String(kInvoicePages), QStringLiteral("TabSheetInvoiceTaxRates"));
    mainTabChanged();
}

void TfrmMain::AC_CurrenciesExecute()
{
    showSheets(QLatin1String(kInvoicing), QLatin1String(kInvoicePages), QStringLiteral("TabSheetInvoiceCurrencies"));
    mainTabChanged();
}

void TfrmMain::AC_BankAccountsExecute()
{
    showSheets(QLatin1String(kInvoicing), QLatin1String(kInvoicePages), QStringLiteral("TabSheetInvoiceBanks"));
    mainTabChanged();
}

// The three settings wizards show their own sheet. Opened from an item (its
// tax rate's list, a wizard's button), the window comes back to the items
// sheet afterwards, and the item is computed anew: a new rate may bear on it.
namespace {

template <class Wizard>
void runSettingsWizard(TfrmMain& window, TVOXA_DM& dm)
{
    const bool fromItems = window.invoiceItemsShowing();
    Wizard::open(window);
    if (fromItems) {
        window.showSheets(QLatin1String(kInvoicing), QLatin1String(kInvoicePages), QStringLiteral("TabSheetInvoiceItems"));
        window.mainTabChanged();
    }
    dm.CalculateInvoiceItems();
}

} // namespace

void TfrmMain::AC_AddTaxRatesExecute() { runSettingsWizard<TfrmAddTaxRatesWizard>(*this, shell_.dm()); }
void TfrmMain::AC_AddCurrencyExecute() { runSettingsWizard<TfrmAddCurrencyWizard>(*this, shell_.dm()); }
void TfrmMain::AC_AddBankAccountExecute() { runSettingsWizard<TfrmAddBankAccount>(*this, shell_.dm()); }
