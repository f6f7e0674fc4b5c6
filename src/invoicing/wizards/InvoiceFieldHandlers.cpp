#include "invoicing/wizards/InvoiceFieldHandlers.h"

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "common/Ui.h"
#include "db/MainWindowLink.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"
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

namespace {

const char* const kCopiedFromClient[][2] = {
    {"INV_CLI_ADDR", "CLI_ADDR"}, {"INV_CLI_TAX_OFF", "CLI_TAX_OFF"}, {"INV_CLI_TAX_ID", "CLI_TAX_ID"}};
const char* const kStamp[] = {"INV_DATE", "INV_TIME"};

bool changedInThisEdit(const Dataset& ds, const char* column)
{
    const Field* f = ds.fieldByName(QLatin1String(column));
    return f->value() != f->oldValue();
}

void restore(Dataset& ds, const char* column)
{
    const Field* f = ds.fieldByName(QLatin1String(column));
    ds.setValue(QLatin1String(column), f->oldValue());
}

} // namespace

bool InvoiceFieldHandlers::confirmChangeOfIssuedInvoice(Dataset& invoice)
{
    // A stored invoice with stored items has been issued: changing what it
    // says of its buyer is asked about first.
    if (invoice.state() != DatasetState::Edit)
        return true;
    const Dataset& items = dm_.dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (!items.active() || items.isEmpty())
        return true;
    return Ui::ask(window_.owner(), K::InvoiceAlreadyIssued);
}

void InvoiceFieldHandlers::ComboBoxChangeProcInvoiceMain()
{
    Dataset& invoice = dm_.dataset(Datasets::IBDataSetInvoice);
    Dataset& clients = dm_.dataset(Datasets::IBDataSetClients);
    // A list closed without a choice leaves the invoice as it was.
    if (!invoice.active() || !clients.active() || !invoice.isEditing())
        return;
    const Field* client = invoice.fieldByName(QStringLiteral("INV_CLI_ID_FR"));
    const QVariant chosen = client->value();
    if (chosen.isNull())
        return;
    if (chosen == client->oldValue()) {
        // Back to the client the invoice is stored with: its stored data and date again.
        for (const auto& column : kCopiedFromClient)
            restore(invoice, column[0]);
        for (const char* column : kStamp)
            restore(invoice, column);
        return;
    }
    // The look-up stands the clients on the chosen one; the invoice's key says which it is.
    if (!clients.locate(QStringLiteral("CLIENT_ID"), chosen))
        return;
    bool same = changedInThisEdit(invoice, kStamp[0]) || changedInThisEdit(invoice, kStamp[1]) ||
                invoice.state() == DatasetState::Insert;
    for (const auto& column : kCopiedFromClient)
        same = same && invoice.value(QLatin1String(column[0])) == clients.value(QLatin1String(column[1]));
    if (same)
        return; // this choice was copied already
    bool firstChange = true;
    for (const auto& column : kCopiedFromClient)
        firstChange = firstChange && !changedInThisEdit(invoice, column[0]);
    if (firstChange && !confirmChangeOfIssuedInvoice(invoice)) {
        invoice.setValue(QStringLiteral("INV_CLI_ID_FR"), client->oldValue());
        return;
    }
    for (const auto& column : kCopiedFromClient)
        invoice.setValue(QLatin1String(column[0]), clients.value(QLatin1String(column[1])));
    const QDateTime now = Clock::now();
    invoice.setValue(QStringLiteral("INV_DATE"), now.date());
    invoice.setValue(QStringLiteral("INV_TIME"), now.time());
}

void InvoiceFieldHandlers::DBLkpCmbBxINV_BANK_ID_FRCloseUp()
{
    Dataset& invoice = dm_.dataset(Datasets::IBDataSetInvoice);
    Dataset& banks = dm_.dataset(Datasets::IBDataSetInvoiceBanks);
    if (!invoice.active() || !banks.active() || !invoice.isEditing())
        return;
    const Field* bankField = invoice.fieldByName(QStringLiteral("INV_BANK_ID_FR"));
    const QVariant chosen = bankField->value();
    if (chosen.isNull() || chosen == bankField->oldValue() || !banks.locate(QStringLiteral("BANKS_ID"), chosen))
        return;
    const QString bank = banks.value(QStringLiteral("BNK_INFO_FULL")).toString();
    const QString notes = invoice.value(QStringLiteral("INV_NOTES")).toString();
    if (bank.isEmpty() || notes.contains(bank))
        return; // its data are in the notes already
    if (!changedInThisEdit(invoice, "INV_NOTES") && !confirmChangeOfIssuedInvoice(invoice)) {
        invoice.setValue(QStringLiteral("INV_BANK_ID_FR"), bankField->oldValue());
        return;
    }
    QString text = notes.isEmpty() ? bank : notes + QLatin1Char(' ') + bank;
    const Field* notesField = invoice.fieldByName(QStringLiteral("INV_NOTES"));
    if (notesField->width() > 0 && text.size() > notesField->width()) {
        Ui::warn(window_.owner(),
                 K::CopiedTextCut.arg(notesField->label()).arg(notesField->width()).arg(text.size()));
        text.truncate(notesField->width());
    }
    invoice.setValue(QStringLiteral("INV_NOTES"), text);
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
    } else if (items.state() == DatasetState::Edit) {
        items.cancel(); // nothing changed: no item is left in edit
    }
    return true;
}

bool InvoiceFieldHandlers::DBChckBxINV_ITEMS_TAX_INCLUDEDExit()
{
    Dataset& items = dm_.dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (items.active() && (items.currentRow() >= 0 || items.isEditing()) &&
        items.value(QStringLiteral("INV_ITEMS_TAX_RATE")).isNull())
        return true;
    return DBLkupCmbBxINV_ITEMS_TAX_RATEExit();
}

void InvoiceFieldHandlers::DBLkupCmbBxINV_ITEMS_TAX_RATECloseUp()
{
    Dataset& rates = dm_.dataset(Datasets::IBDataSetInvoiceTaxSettings);
    if (!rates.active() || !rates.isEmpty())
        return;
    if (Ui::ask(window_.owner(), K::NoTaxRateAskAdd))
        window_.runAction(Action::AC_AddTaxRates);
}
