#pragma once

#include "db/AppState.h"
#include "db/DatasetName.h"
#include "db/fb/AttachmentPool.h"
#include "db/fb/Connection.h"
#include "db/fb/Transaction.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class Dataset;
class DataSource;
class LiveUpdates;
class MainWindowLink;

// The data module: the only object that talks to the database. It owns the two
// connections and their transactions, every dataset and query with its data
// source (built from the definitions table), the generic record events and
// the process-wide state of the shell.
//
// The start-up dialogue (settings, connection, login) is added to it by the
// shell; this class holds what the record screens rely on.
class TVOXA_DM : public QObject
{
    Q_OBJECT
public:
    explicit TVOXA_DM(MainWindowLink* mainWindow = nullptr, QObject* parent = nullptr);
    ~TVOXA_DM() override;

    void setMainWindow(MainWindowLink* mainWindow) { mainWindow_ = mainWindow; }
    AppState& state() { return state_; }

    // Shared by both connections and the server account sessions; declared
    // before the connections, so it outlives them.
    AttachmentPool attachmentPool;

    Connection IBDBVOXA;
    Transaction IB_TRVOXA{IBDBVOXA};
    Connection IBDBUSERS;
    Transaction IB_TRUSERS{IBDBUSERS};

    // A dataset or query, and a data source, by their declared names.
    Dataset& dataset(DatasetName name) const { return dataset(name.toString()); }
    DataSource& dataSource(SourceName name) const { return dataSource(name.toString()); }
    // Every dataset and query, in declaration order.
    QList<Dataset*> datasets() const;

    // Gives every editable dataset the six generic record events.
    void DoGenericEventAssignments();
    void GenericBeforeInsert(Dataset& dataset);
    void GenericAfterInsert(Dataset& dataset);
    void GenericBeforePost(Dataset& dataset);
    void GenericAfterPost(Dataset& dataset);
    void GenericBeforeDelete(Dataset& dataset);
    void GenericAfterDelete(Dataset& dataset);

    // Opens every dataset in the opening order, stopping silently at the first
    // error; returns whether all of them opened.
    bool OpenDatasets();
    // After the main connection was made again: every dataset of the main
    // transaction that is open and not being edited is closed, then the
    // opening sequence runs (OpenDatasets) and the others closed here open
    // again. Returns whether all of them opened.
    bool ReopenDatasets();
    // After the main connection died under the program: the dead attachments
    // closed, the main connection made again with `params` (the login's
    // account and role), the user-table connection again if it was open,
    // the datasets read anew (a row being edited keeps what was typed). False,
    // with the connection closed, while the server does not answer.
    bool Reconnect(const QStringList& params);
    // Close, prepare again, open: the current row becomes the first row.
    void reopen(DatasetName name) { reopen(name.toString()); }

    bool redirectPending() const { return redirect_; }

    // --- invoice arithmetic (only while the invoice items sheet shows) ---------
    // The gross, tax and grand total of the current invoice item from its
    // quantity, unit price, tax rate and the tax-included box, in fixed-point
    // money; the item is left in edit mode, not posted. Errors are swallowed:
    // the item keeps what it had. Returns whether the amounts were computed
    // (false also outside the items sheet).
    bool CalculateInvoiceItems();
    // The current invoice's three totals as sums over its posted items, and
    // its grand total in words; posts the current item and the invoice.
    // Database errors are not caught.
    void CalculateInvoiceTotals();
    // Brings the money symbols and the decimal separator (InvoiceCurrencyFormat)
    // in step with the current invoice's currency, or the regional settings when
    // it has none, and gives the seven money fields of invoices and items the
    // "#.00 <symbol>" display format. The main window installs it as
    // ReusedCodes' step.
    void ApplyInvoiceCurrencyFormat();

    // --- several workstations on one database -------------------------------
    // Seconds a save waits for a row another workstation is writing.
    static constexpr int kLockTimeoutSeconds = 3;
    // On: the main transaction reads committed rows (each read sees what other
    // workstations saved), the table datasets refuse to overwrite a row
    // changed since it was read, and every table's announcements refresh the
    // datasets over it (StartLiveUpdates). Off (as constructed): one snapshot
    // for the whole session, kept by commit retaining; others' saves show after
    // a reconnect. Either way a save waits at most kLockTimeoutSeconds for a
    // row another workstation holds, and is then refused as a conflict (the
    // typed values stay). The transaction takes it at its next start.
    void setLiveUpdates(bool on);
    bool liveUpdates() const { return liveUpdates_; }
    // When on: gives the database the announcing triggers it lacks (through the
    // SYSDBA connection) and hears them on the main connection's database.
    // A failure leaves the program working without live updates, silently.
    void StartLiveUpdates();
    LiveUpdates& liveUpdater() const { return *live_; }

private:
    // By the name as text (the definitions and the opening sequence); throws
    // DatabaseError for an unknown name.
    Dataset& dataset(const QString& name) const;
    DataSource& dataSource(const QString& name) const;
    void reopen(const QString& name);

    void build();
    void handleRedirect(Dataset& dataset);

    MainWindowLink* mainWindow_ = nullptr;
    AppState state_;
    QHash<QString, Dataset*> datasets_;
    QHash<QString, DataSource*> sources_;
    QStringList order_;
    bool redirect_ = false; // one redirect flag for the whole module
    bool liveUpdates_ = false;
    LiveUpdates* live_ = nullptr;
};
