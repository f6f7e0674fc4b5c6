#include "invoicing/wizards/InvoiceFieldHandlers.h"

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "common/Ui.h"
#include "db/MainWindowLink.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "shell/CalendarEditors.h"

#include <algorithm>

namespace {

// The alarms stay quiet while an item is computed and stored, and come back
// however the handling ends.
struct AlarmsSuspended
{
    explicit AlarmsSuspended(CalendarEditors& c)
        : calendar(c)
    {
        calendar.suspendAlarms();
    }
    ~AlarmsSuspended() { calendar.resumeAlarms(); }
    AlarmsSuspended(const AlarmsSuspended&) = delete;
    AlarmsSuspended& operator=(const AlarmsSuspended&) = delete;

    CalendarEditors& calendar;
};

void editing(Dataset& ds)
{
    if (!ds.isEditing())
        ds.edit();
}

} // namespace

InvoiceFieldHandlers::InvoiceFieldHandlers(TVOXA_DM& dm, CalendarEditors& calendar, MainWindowLink& window,
                                           std::function<bool()> pageChanging)
    : dm_(dm)
    , calendar_(calendar)
    , window_(window)
    , pageChanging_(std::move(pageChanging))
{
}

void InvoiceFieldHandlers::ComboBoxChangeProcInvoiceMain()
{
    Dataset& invoice = dm_.dataset(Datasets::IBDataSetInvoice);
    Dataset& clients = dm_.dataset(Datasets::IBDataSetClients);
    if (!invoice.active() || !clients.active())
        return;
    // The look-up stands the clients on the chosen one; the invoice's key says which it is.
    const QVariant chosen = invoice.value(QStringLiteral("INV_CLI_ID_FR"));
    if (chosen.isNull() || !clients.locate(QStringLiteral("CLIENT_ID"), chosen))
        return;
    editing(invoice);
    invoice.setValue(QStringLiteral("INV_CLI_ADDR"), clients.value(QStringLiteral("CLI_ADDR")));
    invoice.setValue(QStringLiteral("INV_CLI_TAX_OFF"), clients.value(QStringLiteral("CLI_TAX_OFF")));
    invoice.setValue(QStringLiteral("INV_CLI_TAX_ID"), clients.value(QStringLiteral("CLI_TAX_ID")));
    const QDateTime now = Clock::now();
    invoice.setValue(QStringLiteral("INV_DATE"), now.date());
    invoice.setValue(QStringLiteral("INV_TIME"), now.time());
}

void InvoiceFieldHandlers::DBLkpCmbBxINV_BANK_ID_FRCloseUp()
{
    Dataset& invoice = dm_.dataset(Datasets::IBDataSetInvoice);
    Dataset& banks = dm_.dataset(Datasets::IBDataSetInvoiceBanks);
    if (!invoice.active() || !banks.active())
        return;
    const QVariant chosen = invoice.value(QStringLiteral("INV_BANK_ID_FR"));
    if (chosen.isNull() || !banks.locate(QStringLiteral("BANKS_ID"), chosen))
        return;
    const QString bank = banks.value(QStringLiteral("BNK_INFO_FULL")).toString();
    editing(invoice);
    const QString notes = invoice.value(QStringLiteral("INV_NOTES")).toString();
    invoice.setValue(QStringLiteral("INV_NOTES"), notes.isEmpty() ? bank : notes + QLatin1Char(' ') + bank);
}

void InvoiceFieldHandlers::DBLkpCmbBxINV_CUR_ID_FRCloseUp()
{
    Dataset& invoice = dm_.dataset(Datasets::IBDataSetInvoice);
    if (!invoice.active() || invoice.currentRow() < 0)
        return;
    const double grandTotal = invoice.fieldByName(QStringLiteral("INV_GRAND_TOTAL"))->asDouble();
    // The words take the symbols of the currency just chosen.
    const QString words = ReusedCodes::AmountInWords(window_.owner(), grandTotal);
    editing(invoice);
    invoice.setValue(QStringLiteral("INV_GRAND_TOT_IN_WRITING"), words);
}

bool InvoiceFieldHandlers::DBLkupCmbBxINV_ITEMS_TAX_RATEExit()
{
    AlarmsSuspended quiet(calendar_);
    // Leaving the field because the user switched tabs computes nothing.
    if (pageChanging_ && pageChanging_())
        return true;

    Dataset& items = dm_.dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (!items.active())
        return true;
    const int recNo = items.recNo();
    if (items.currentRow() < 0 && !items.isEditing())
        return true; // no item to compute
    if (items.value(QStringLiteral("INV_ITEMS_TAX_RATE")).isNull()) {
        Ui::warn(window_.owner(), K::NoTaxRateEntered, Ui::Icon::Warning);
        return false;
    }
    if (!dm_.CalculateInvoiceItems()) {
        // Outside the items sheet nothing is computed; there, an amount that
        // does not fit the money range cannot become an item.
        if (window_.invoiceItemsShowing()) {
            Ui::warn(window_.owner(), K::AmountTooLarge, Ui::Icon::Warning);
            return false;
        }
        return true;
    }
    if (items.isEditing() && items.modified()) {
        items.post(); // its after-post event totals the invoice
        items.refresh();
        if (recNo > 0)
            items.setRecNo(std::min(recNo, items.recordCount()));
    }
    return true;
}

void InvoiceFieldHandlers::DBLkupCmbBxINV_ITEMS_TAX_RATECloseUp()
{
    Dataset& rates = dm_.dataset(Datasets::IBDataSetInvoiceTaxSettings);
    if (!rates.active() || !rates.isEmpty())
        return;
    if (Ui::ask(window_.owner(), K::NoTaxRateAskAdd))
        window_.runAction(Action::AC_AddTaxRates);
}
