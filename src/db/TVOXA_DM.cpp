#include "db/TVOXA_DM.h"

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "common/InvoiceArithmetic.h"
#include "common/InvoiceCurrencyFormat.h"
#include "common/ReusedCodes.h"
#include "common/Ui.h"
#include "db/DatasetDefinitions.h"
#include "db/LiveUpdates.h"
#include "db/TableEvents.h"
#include "db/MainWindowLink.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/fb/DatabaseError.h"

#include <QSet>

namespace {

// Where a child row's insert is redirected to when its parent list is empty.
struct Redirect
{
    DatasetName parent;
    const char* mainTab;
    const char* pageControl;
    const char* innerTab;
    ActionName action;
};

const QHash<QString, Redirect>& redirects()
{
    static const QHash<QString, Redirect> r = [] {
        const Redirect clients{Datasets::IBDataSetClients, "TabSheetMainClients", "JvPageControlClients",
                               "TabSheetClientsClients", Action::AC_AddNewClient};
        const Redirect orders{Datasets::IBDataSetOrders, "TabSheetMainOrders", "JvPageControlOrders", "TabSheetOrdersOrders",
                              Action::AC_AddNewOrder};
        const Redirect translators{Datasets::IBDataSetTranslators, "TabSheetMainTranslators", "JvPageControlTranslators",
                                   "TabSheetTranslatorTranslator", Action::AC_AddNewTranslator};
        const Redirect invoices{Datasets::IBDataSetInvoice, "TabSheetMainInvoicing", "JvPageControlInvoice",
                                "TabSheetInvoiceInvoice", Action::AC_AddNewInvoice};
        QHash<QString, Redirect> m;
        for (DatasetName n : {Datasets::IBDataSetContracts, Datasets::IBDataSetClient_PersonSlave})
            m.insert(n.toString(), clients);
        for (DatasetName n : {Datasets::IBDataSetOrdersTranslatorsSlave, Datasets::IBDataSetOrdersFilesSlave,
                              Datasets::IBDataSetOrdersNotarizationIntermediate, Datasets::IBDataSetOrdersExtraSlave})
            m.insert(n.toString(), orders);
        for (DatasetName n :
             {Datasets::IBDataSetTranslatorsNotariesIntermediate, Datasets::IBDataSetTranslatorsLanguagePairsIntermediate})
            m.insert(n.toString(), translators);
        m.insert(Datasets::IBDataSetInvoiceItemsSlave.toString(), invoices);
        return m;
    }();
    return r;
}

// The lists that start again at their first row after any post, in this order.
const DatasetName kReopenedAfterPost[] = {
    Datasets::IBQueryAgreementsforTranslators,
    Datasets::IBQueryAgreementsforClients,
    Datasets::IBQueryContracts_OrdersDetails,
    Datasets::IBQueryClientOrderDetails,
    Datasets::IBQueryORDERS_BY_TRANSLATOR_ID,
    Datasets::IBQueryNotariesTranslatorsbyNotariesDetail,
    Datasets::IBQueryTranslatorByLanguageDetail,
    Datasets::IBQueryNotariesTranslatorsbyNotariesDetail,
};

QDate today() { return Clock::now().date(); }
QTime timeNow() { return Clock::now().time(); }

} // namespace

TVOXA_DM::TVOXA_DM(MainWindowLink* mainWindow, QObject* parent)
    : QObject(parent)
    , mainWindow_(mainWindow)
{
    IBDBVOXA.setPool(&attachmentPool);
    IBDBUSERS.setPool(&attachmentPool);
    build();
    live_ = new LiveUpdates(this);
    QList<Dataset*> mainDatasets;
    for (Dataset* d : datasets())
        if (d->transaction() == &IB_TRVOXA)
            mainDatasets << d;
    live_->watch(mainDatasets);
    // The money formats follow the current invoice and item.
    dataset(Datasets::IBDataSetInvoice).afterScroll = [this](Dataset&) { ApplyInvoiceCurrencyFormat(); };
    dataset(Datasets::IBDataSetInvoiceItemsSlave).afterScroll = [this](Dataset&) { ApplyInvoiceCurrencyFormat(); };
}

TVOXA_DM::~TVOXA_DM()
{
    // Nothing raised here may leave the destructor (the process would end):
    // a dead connection makes every step fail, and each is passed by.
    try {
        live_->stop();
    } catch (const std::exception&) {
    }
    // Datasets close before their transactions and connections go. Unposted
    // rows are dropped first: a closing master must not make its details post.
    for (Dataset* d : std::as_const(datasets_)) {
        try {
            if (d->isEditing())
                d->cancel();
        } catch (const std::exception&) {
        }
    }
    for (Dataset* d : std::as_const(datasets_)) {
        try {
            d->close();
        } catch (const std::exception&) {
            // nothing more can be done for a dataset at the end of the program
        }
    }
}

void TVOXA_DM::build()
{
    const auto& defs = datasetDefinitions();
    // Datasets and data sources first: masters and look-ups refer to them by name.
    for (const DatasetDef& def : defs) {
        auto* ds = new Dataset(specOf(def), this);
        ds->setTransaction(def.connection == DatasetConnection::Users ? &IB_TRUSERS : &IB_TRVOXA);
        for (Field* f : ds->fields()) {
            const QString mask = editMaskFor(f->name());
            if (!mask.isEmpty())
                f->setEditMask(mask);
        }
        auto* source = new DataSource(ds, this);
        source->setName(def.dataSource.toString());
        datasets_.insert(def.name.toString(), ds);
        sources_.insert(def.dataSource.toString(), source);
        order_ << def.name.toString();
    }
    for (const DatasetDef& def : defs) {
        Dataset& ds = dataset(def.name);
        if (def.master)
            ds.setMasterSource(&dataSource(*def.master));
        for (const LookupDef& l : def.lookups)
            ds.addLookupField(lookupSpecOf(l, dataset(l.dataset)));
    }
}

Dataset& TVOXA_DM::dataset(const QString& name) const
{
    Dataset* d = datasets_.value(name);
    if (!d)
        throw DatabaseError(QStringLiteral("Dataset '%1' not found").arg(name));
    return *d;
}

QList<Dataset*> TVOXA_DM::datasets() const
{
    QList<Dataset*> all;
    for (const QString& name : order_)
        all << datasets_.value(name);
    return all;
}

DataSource& TVOXA_DM::dataSource(const QString& name) const
{
    DataSource* s = sources_.value(name);
    if (!s)
        throw DatabaseError(QStringLiteral("Data source '%1' not found").arg(name));
    return *s;
}

void TVOXA_DM::DoGenericEventAssignments()
{
    for (const DatasetDef& def : datasetDefinitions()) {
        if (def.name.toString().startsWith(QLatin1String("IBQuery")))
            continue; // the read-only queries keep no record events
        Dataset& ds = dataset(def.name);
        ds.beforeInsert = [this](Dataset& d) { GenericBeforeInsert(d); };
        ds.afterInsert = [this](Dataset& d) { GenericAfterInsert(d); };
        ds.beforePost = [this](Dataset& d) { GenericBeforePost(d); };
        ds.afterPost = [this](Dataset& d) { GenericAfterPost(d); };
        ds.beforeDelete = [this](Dataset& d) { GenericBeforeDelete(d); };
        ds.afterDelete = [this](Dataset& d) { GenericAfterDelete(d); };
    }
}

void TVOXA_DM::GenericBeforeInsert(Dataset& ds)
{
    const auto it = redirects().constFind(ds.name());
    if (it == redirects().cend())
        return;
    const Redirect& r = *it;
    if (!dataset(r.parent).isEmpty())
        return;
    // No parent yet: the user lands on the parent's wizard instead of an empty child row.
    if (mainWindow_) {
        mainWindow_->showSheets(QLatin1String(r.mainTab), QLatin1String(r.pageControl), QLatin1String(r.innerTab));
        mainWindow_->mainTabChanged();
    }
    redirect_ = true;
    if (!mainWindow_)
        return;
    try {
        mainWindow_->runAction(r.action);
    } catch (...) {
        // The insert is abandoned with the error: the flag must not stay
        // behind to cancel some later, unrelated child row.
        redirect_ = false;
        throw;
    }
}

void TVOXA_DM::handleRedirect(Dataset& ds)
{
    if (!redirect_)
        return;
    redirect_ = false;
    ds.cancel();
}

void TVOXA_DM::GenericAfterInsert(Dataset& ds)
{
    const QString n = ds.name();
    auto set = [&ds](const char* field, const QVariant& v) { ds.setValue(QLatin1String(field), v); };
    auto currentKey = [this](DatasetName name, const char* key) { return dataset(name).value(QLatin1String(key)); };

    if (n == Datasets::IBDataSetClient_PersonSlave.toString()) {
        set("CLI_CNT_CLI_FR_ID", currentKey(Datasets::IBDataSetClients, "CLIENT_ID"));
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetOrders.toString()) {
        set("ORD_DATE", today());
        if (Ui::ask(mainWindow_ ? mainWindow_->owner() : nullptr, K::StartWorkNow))
            set("ORD_START_DATE", today());
        set("ORD_PRICE", 0.0);
        set("ORD_TOT_NUM_OF_PG", 0.0);
        set("ORD_TOTAL_PRICE", 0.0);
    } else if (n == Datasets::IBDataSetOrdersTranslatorsSlave.toString()) {
        set("ORD_ASSG_TR_ORD_ID_FR", currentKey(Datasets::IBDataSetOrders, "ORDER_ID"));
        set("ORD_ASSG_TR_DATE_GIVEN", today());
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetOrdersFilesSlave.toString()) {
        set("ORD_FILE_ORD_ID_FR", currentKey(Datasets::IBDataSetOrders, "ORDER_ID"));
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetOrdersNotarizationIntermediate.toString()) {
        set("ORD_NOT_ORD_ID_FR", currentKey(Datasets::IBDataSetOrders, "ORDER_ID"));
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetOrdersExtraSlave.toString()) {
        set("ORD_EXT_ORD_ID_FR", currentKey(Datasets::IBDataSetOrders, "ORDER_ID"));
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetTranslators.toString()) {
        set("TRNSLTR_CERTIFIED", 0);
    } else if (n == Datasets::IBDataSetTranslatorsNotariesIntermediate.toString()) {
        set("TRA_NOT_TRA_ID_FR", currentKey(Datasets::IBDataSetTranslators, "TRANSLATOR_ID"));
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetTranslatorsLanguagePairsIntermediate.toString()) {
        set("TRA_LAN_P_TRA_ID_FR", currentKey(Datasets::IBDataSetTranslators, "TRANSLATOR_ID"));
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetInvoiceItemsSlave.toString()) {
        set("INV_ITEMS_INV_ID_FR", currentKey(Datasets::IBDataSetInvoice, "INVOICE_ID"));
        set("INV_ITEMS_TAX_INCLUDED", 0);
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetContracts.toString()) {
        set("CONT_BID_DATE", today());
        set("CONT_BID_TIME", timeNow());
        set("CONT_AWARDED", 0);
        handleRedirect(ds);
    } else if (n == Datasets::IBDataSetAgreements.toString()) {
        set("AGREEMENT_FOR_TRANSLATOR", 0);
    } else if (n == Datasets::IBDataSetInvoice.toString()) {
        set("INV_DATE", today());
        set("INV_TIME", timeNow());
        set("INV_SHIP_DATE", today());
        set("INV_TOTAL", 0.0);
        set("INV_TAX", 0.0);
        set("INV_GRAND_TOTAL", 0.0);
        set("INV_GRAND_TOT_IN_WRITING", K::AmountZero);
    } else if (n == Datasets::IBDataSetScheduleForTranslators.toString()) {
        set("SCHDL_ORG_USR_ID_FR", currentKey(Datasets::IBDataSetUsers, "USER_ID"));
        set("SCHDL_ORG_ALARM_SEEN", 0);
    }
}

void TVOXA_DM::GenericBeforePost(Dataset&) {}

void TVOXA_DM::GenericAfterPost(Dataset& ds)
{
    if (ds.name() == Datasets::IBDataSetInvoiceItemsSlave.toString() && mainWindow_)
        mainWindow_->calculateInvoiceTotals();
    if (ds.name() == Datasets::IBDataSetOrders.toString())
        reopen(Datasets::IBQueryOrdersForLU);
    for (DatasetName name : kReopenedAfterPost)
        reopen(name);
    if (state_.AdminSettings.IsAdmin && state_.CurrentUser.IsAdmin == 1)
        reopen(Datasets::IBDataSetUSERLOGS);
}

void TVOXA_DM::GenericBeforeDelete(Dataset&) {}

void TVOXA_DM::GenericAfterDelete(Dataset& ds)
{
    if (ds.name() == Datasets::IBDataSetInvoiceItemsSlave.toString() && mainWindow_)
        mainWindow_->calculateInvoiceTotals();
    if (ds.name() == Datasets::IBDataSetTranslatorsLanguagePairsIntermediate.toString()) {
        reopen(Datasets::IBQueryTranslatorByLanguageDetail);
        reopen(Datasets::IBQueryNotariesTranslatorsbyNotariesDetail);
    }
}

void TVOXA_DM::reopen(const QString& name) { dataset(name).reopen(); }

namespace {

// Closes a connection that may already be dead; its errors say nothing new.
void closeQuietly(Connection& c)
{
    try {
        if (c.connected())
            c.detach();
    } catch (const std::exception&) {
        // A dead attachment is closed all the same.
    }
}

} // namespace

bool TVOXA_DM::Reconnect(const QStringList& params)
{
    const bool users = IBDBUSERS.connected();
    closeQuietly(IBDBVOXA);
    try {
        IBDBVOXA.setParams(params);
        IBDBVOXA.attach();
        IB_TRVOXA.start();
    } catch (const std::exception&) {
        closeQuietly(IBDBVOXA);
        return false;
    }
    if (users) {
        closeQuietly(IBDBUSERS);
        try {
            IBDBUSERS.attach();
            IB_TRUSERS.start();
        } catch (const std::exception&) {
            // The user table waits for its next use; the office's work goes on.
        }
    }
    ReopenDatasets();
    return true;
}

bool TVOXA_DM::ReopenDatasets()
{
    QList<Dataset*> closed;
    for (Dataset* d : datasets()) {
        if (d->transaction() == &IB_TRVOXA && d->active() && !d->isEditing()) {
            d->close();
            closed << d;
        }
    }
    bool all = OpenDatasets();
    // Those outside the opening sequence (searches, report queries) open as they were.
    for (Dataset* d : std::as_const(closed)) {
        try {
            d->open();
        } catch (const std::exception&) {
            all = false;
        }
    }
    return all;
}

bool TVOXA_DM::OpenDatasets()
{
    bool all = true;
    try {
        for (DatasetName name : openingSequence()) {
            if (name == Datasets::IBDataSetUSERLOGS && state_.CurrentUser.IsAdmin != 1)
                continue; // only an administrator sees the activity log
            dataset(name).open();
        }
        // Rows come on demand, but the lists that derived columns look into
        // are fetched whole now: a grid then shows its names at once.
        for (DatasetName name : lookupSourceNames())
            if (dataset(name).active())
                dataset(name).fetchAll();
    } catch (const std::exception&) {
        all = false; // the datasets after the failing one stay closed
    }
    if (mainWindow_)
        mainWindow_->refreshInvoiceDisplay();
    StartLiveUpdates();
    return all;
}

// ---------------------------------------------------------------- several workstations

void TVOXA_DM::setLiveUpdates(bool on)
{
    liveUpdates_ = on;
    IB_TRVOXA.setIsolation(on ? Transaction::Isolation::ReadCommitted : Transaction::Isolation::Snapshot);
    // Never an endless wait for a row another workstation holds, in either mode.
    IB_TRVOXA.setLockTimeout(kLockTimeoutSeconds);
    for (Dataset* d : datasets())
        if (d->transaction() == &IB_TRVOXA && !d->table().isEmpty())
            d->setConflictCheck(on);
    if (!on)
        live_->stop();
}

void TVOXA_DM::StartLiveUpdates()
{
    if (!liveUpdates_ || !IBDBVOXA.connected())
        return;
    try {
        if (IBDBUSERS.connected())
            TableEvents::ensure(IBDBUSERS);
    } catch (const std::exception&) {
        // Without the triggers nothing is announced; the rest works as before.
    }
    live_->start(IBDBVOXA);
}

// ---------------------------------------------------------------- invoice arithmetic

namespace {

// The three totals, each a sum over the posted items of the invoice given as parameter.
struct TotalQuery
{
    DatasetName query;
    const char* column;
};
const TotalQuery kTotals[] = {
    {Datasets::IBQueryInvoiceGrossTotal, "INV_TOTAL"},
    {Datasets::IBQueryInvoiceTaxTotal, "INV_TAX"},
    {Datasets::IBQueryInvoiceTaxIncludedTotal, "INV_GRAND_TOTAL"},
};

const char* const kInvoiceMoneyFields[] = {"INV_TOTAL", "INV_TAX", "INV_GRAND_TOTAL"};
const char* const kItemMoneyFields[] = {"INV_ITEMS_UNIT_PRICE", "INV_ITEMS_GRSS_TOT", "INV_ITEMS_TAX_TOTAL",
                                        "INV_ITEMS_GRAND_TOTAL"};

} // namespace

bool TVOXA_DM::CalculateInvoiceItems()
{
    if (!mainWindow_ || !mainWindow_->invoiceItemsShowing())
        return false;
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    try {
        if (items.active() && !items.isEditing())
            items.edit(); // an invoice without items starts a new row instead
        const Money quantity = Money::fromDouble(items.fieldByName(QStringLiteral("INV_ITEMS_QTY"))->asDouble());
        const Money price = Money::fromDouble(items.fieldByName(QStringLiteral("INV_ITEMS_UNIT_PRICE"))->asDouble());
        const Money rate = Money::fromInt(items.fieldByName(QStringLiteral("INV_ITEMS_TAX_RATE"))->asInt64());
        const std::optional<bool> shown = mainWindow_->taxIncludedShown();
        const bool taxIncluded =
            shown ? *shown : items.fieldByName(QStringLiteral("INV_ITEMS_TAX_INCLUDED"))->asInt64() == 1;
        const InvoiceItemAmounts a = CalculateInvoiceItemAmounts(quantity, price, rate, taxIncluded);
        items.setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), a.gross.toDouble());
        items.setValue(QStringLiteral("INV_ITEMS_TAX_TOTAL"), a.tax.toDouble());
        items.setValue(QStringLiteral("INV_ITEMS_GRAND_TOTAL"), a.grandTotal.toDouble());
        return true;
    } catch (const std::exception&) {
        // The item keeps what it had; the totals follow only what is posted.
        return false;
    }
}

void TVOXA_DM::CalculateInvoiceTotals()
{
    if (!mainWindow_ || !mainWindow_->invoiceItemsShowing())
        return;
    Dataset& invoice = dataset(Datasets::IBDataSetInvoice);
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (!invoice.active() || invoice.currentRow() < 0)
        return; // no invoice to total (editing would start a new one)
    const QVariant invoiceId = invoice.value(QStringLiteral("INVOICE_ID"));

    double totals[std::size(kTotals)] = {};
    for (std::size_t i = 0; i < std::size(kTotals); ++i) {
        Dataset& q = dataset(kTotals[i].query);
        q.close();
        q.setParam(QStringLiteral("INVOICE_ID"), invoiceId);
        q.open();
        // An invoice without items sums to no value: zero. The server adds
        // doubles; the total is the fixed-point sum of the items' amounts,
        // which that sum is within far less than a ten-thousandth of.
        const double sum = q.isEmpty() ? 0.0 : q.fieldByName(QStringLiteral("TOTAL"))->asDouble();
        totals[i] = Money::fromDouble(sum).toDouble();
    }

    invoice.edit();
    for (std::size_t i = 0; i < std::size(kTotals); ++i)
        invoice.setValue(QLatin1String(kTotals[i].column), totals[i]);
    const double grandTotal = invoice.fieldByName(QStringLiteral("INV_GRAND_TOTAL"))->asDouble();
    // The words carry the symbols of this invoice's currency.
    ApplyInvoiceCurrencyFormat();
    invoice.setValue(QStringLiteral("INV_GRAND_TOT_IN_WRITING"),
                     ReusedCodes::AmountInWords(mainWindow_->owner(), grandTotal, InvoiceCurrencyFormat::current()));

    const int itemRecNo = items.recNo();
    if (items.isEditing())
        items.post(); // its after-post event runs this once more
    if (invoice.isEditing()) {
        invoice.post();
        items.setRecNo(itemRecNo);
    }
}

void TVOXA_DM::ApplyInvoiceCurrencyFormat()
{
    InvoiceCurrencyFormat& format = InvoiceCurrencyFormat::current();
    const QLocale regional; // the program's regional settings
    Dataset& invoice = dataset(Datasets::IBDataSetInvoice);
    const QVariant currency = invoice.active() ? invoice.value(QStringLiteral("INV_CUR_ID_FR")) : QVariant();
    if (currency.isNull()) {
        format.useRegional(regional);
    } else {
        Dataset& currencies = dataset(Datasets::IBDataSetInvoiceCurrencies);
        if (currencies.active())
            currencies.locate(QStringLiteral("INV_CURRENCIES_ID"), currency, Dataset::CaseInsensitive);
        // The symbols of the currencies' current row, whichever it is.
        const bool row = currencies.active() && currencies.currentRow() >= 0;
        format.useCurrency(row ? currencies.value(QStringLiteral("INV_CUR_SYMBOL")).toString() : QString(),
                           row ? currencies.value(QStringLiteral("INV_CUR_SMALL_SYMBOL")).toString() : QString(),
                           regional);
    }
    const QString display = format.displayFormat();
    for (const char* f : kInvoiceMoneyFields)
        invoice.fieldByName(QLatin1String(f))->setDisplayFormat(display);
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    for (const char* f : kItemMoneyFields)
        items.fieldByName(QLatin1String(f))->setDisplayFormat(display);
}
