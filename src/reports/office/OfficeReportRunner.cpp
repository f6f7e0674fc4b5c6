#include "reports/office/OfficeReportRunner.h"

#include "reports/office/DateNarrowing.h"
#include "reports/office/HostReportDataset.h"
#include "reports/office/TfrmChooseDateRange.h"

#include "common/Clock.h"
#include "common/Ui.h"
#include "db/AllDetailRows.h"
#include "db/LiveUpdates.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"
#include "reports/engine/Report.h"
#include "reports/preview/PrepareProgress.h"
#include "reports/preview/ReportPreview.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace {

// Puts every offered dataset back on the row it stood on (by its key where
// it has one), masters before their details.
class CursorKeeper
{
public:
    explicit CursorKeeper(const std::vector<std::unique_ptr<HostReportDataset>>& datasets)
    {
        for (const auto& host : datasets) {
            Dataset& ds = host->dataset();
            if (!ds.active())
                continue;
            Place place{&ds, ds.currentRow(), {}, {}};
            for (Field* f : ds.fields())
                if (f->isKey()) {
                    place.key = f->name();
                    place.value = f->value();
                    break;
                }
            places_.push_back(place);
        }
    }

    ~CursorKeeper()
    {
        for (const Place& p : places_) {
            try {
                if (!p.dataset->active())
                    continue;
                // A dataset the report did not move stays as it is: looking
                // its row up would fetch all its rows (the activity log's
                // hundreds of thousands among them).
                if (p.dataset->currentRow() == p.row
                    && (p.key.isEmpty() || p.dataset->fieldByName(p.key)->value() == p.value))
                    continue;
                if (!p.key.isEmpty() && !p.value.isNull() && p.dataset->locate(p.key, p.value))
                    continue;
                if (p.row >= 0 && p.dataset->currentRow() != p.row)
                    p.dataset->moveTo(p.row);
            } catch (...) {
                // The report's own error is the one the user sees.
            }
        }
    }

private:
    struct Place
    {
        Dataset* dataset;
        int row;
        QString key;
        QVariant value;
    };
    std::vector<Place> places_;
};

// Other workstations' saves wait while the report walks the rows; they are
// read when it is done.
class HeldLiveUpdates
{
public:
    explicit HeldLiveUpdates(LiveUpdates& live)
        : live_(live)
    {
        live_.hold();
    }
    ~HeldLiveUpdates() { live_.release(); }

private:
    LiveUpdates& live_;
};

// The grids do not repaint while the report moves through the rows.
class FrozenWindow
{
public:
    explicit FrozenWindow(QWidget* window)
        : window_(window)
        , wasEnabled_(window && window->updatesEnabled())
    {
        if (window_)
            window_->setUpdatesEnabled(false);
    }
    ~FrozenWindow()
    {
        if (window_)
            window_->setUpdatesEnabled(wasEnabled_);
    }

private:
    QWidget* window_;
    bool wasEnabled_;
};

} // namespace

void OfficeReportRunner::linkDetails(Report& report, const std::vector<std::unique_ptr<HostReportDataset>>& hosts,
                                     AllDetailRows& allDetailRows)
{
    const auto used = report.datasets().resolve(report.reportTemplate());
    const auto isUsed = [&used](const HostReportDataset* host) {
        for (ReportDataset* u : used)
            if (u == host)
                return true;
        return false;
    };
    for (ReportDataset* u : used) {
        auto* detail = static_cast<HostReportDataset*>(u);
        DataSource* masterSource = detail->dataset().masterSource();
        HostReportDataset* master = nullptr;
        for (const auto& host : hosts)
            if (masterSource && &host->dataset() == masterSource->dataset())
                master = host.get();
        if (!master)
            continue;
        // Many master rows: the detail's rows for all of them with one select.
        // A few: the detail follows its master as on screen, a select per row.
        Field* key = master->dataset().findField(allDetailRows.masterColumn(detail->dataset()));
        if (isUsed(master) && key && allDetailRows.covers(detail->dataset())
            && (master->readsAllRows() || master->rowCount() >= OneSelectFromRows)) {
            detail->readFrom(allDetailRows);
            master->addDetail(detail, int(master->dataset().fields().indexOf(key)));
        } else {
            // The master moves with the report, so the detail shows the rows of each of its rows.
            master->setMovesHost(true);
        }
    }
}

OfficeReportRunner::OfficeReportRunner(TVOXA_DM& dm, QString appFolder, QWidget* owner,
                                       std::function<bool()> requireAdmin)
    : dm_(dm)
    , appFolder_(std::move(appFolder))
    , owner_(owner)
    , requireAdmin_(std::move(requireAdmin))
{
}

void OfficeReportRunner::run(OfficeReport report)
{
    run(report, [this](Report& r) { ReportPreview::showPrepared(r, owner_, prepareAgain_); });
}

void OfficeReportRunner::run(OfficeReport which, const std::function<void(Report&)>& shown)
{
    const OfficeReportSpec& spec = officeReportSpec(which);
    if (spec.adminOnly && (!requireAdmin_ || !requireAdmin_()))
        return;

    std::optional<DateNarrowing> narrowing;
    // The templates print the range under their title.
    QString range = spec.narrowed ? QStringLiteral("Tüm kayıtlar") : QString();
    if (spec.narrowed) {
        Dataset& narrowed = dm_.dataset(*spec.narrowed);
        if (narrowed.active() && narrowed.recordCount() >= AskFromRows) {
            TfrmChooseDateRange dialog(owner_);
            dialog.setDefaults(Clock::now());
            // However the dialog is closed, the days it shows are the range.
            Ui::exec(dialog);
            if (!dialog.reportAll()) {
                narrowing.emplace(narrowed, spec.dateColumn, dialog.startDay(), dialog.endDay(),
                                  spec.yearly ? DateNarrowing::Match::Anniversary : DateNarrowing::Match::Day);
                const QString form = QStringLiteral("dd.MM.yyyy");
                range = QStringLiteral("Tarih aralığı: %1 - %2")
                            .arg(dialog.startDay().toString(form), dialog.endDay().toString(form));
            }
        }
    }

    Report report;
    report.loadFromFile(officeReportPath(appFolder_, which));
    report.setVariable(QStringLiteral("TarihAraligi"), range);

    AllDetailRows allDetailRows(dm_);
    std::vector<std::unique_ptr<HostReportDataset>> hosts;
    for (const OfferedDataset& offered : offeredDatasets()) {
        Dataset* ds = dm_.dataSource(offered.source).dataset();
        if (!ds)
            continue;
        hosts.push_back(std::make_unique<HostReportDataset>(*ds));
        report.datasets().add(offered.name, hosts.back().get());
    }
    linkDetails(report, hosts, allDetailRows);

    // Preparing moves the rows of the datasets the report reads: the grids
    // stay still, other workstations' saves wait, and every dataset is put
    // back on the user's row afterwards; the page setup prepares the same way.
    // The detail lists are read as the pages come to them, in the same
    // progress window, which the user can cancel in both steps.
    const auto guardedPrepare = [this, &hosts, &allDetailRows](Report& r, QWidget* parent) {
        FrozenWindow frozen(owner_);
        HeldLiveUpdates held(dm_.liveUpdater());
        CursorKeeper keeper(hosts);
        PrepareProgress progress(parent);
        allDetailRows.setReading(reading_ ? reading_ : [&progress](int rows) { return progress.reading(rows); });
        const bool prepared = prepare_ ? prepare_(r, parent) : ReportPreview::prepare(r, progress);
        allDetailRows.setReading({});
        return prepared && !allDetailRows.stopped();
    };
    const bool prepared = guardedPrepare(report, owner_);
    if (!prepared)
        return;
    struct Forget
    {
        std::function<bool(Report&, QWidget*)>& f;
        ~Forget() { f = nullptr; }
    } forget{prepareAgain_};
    prepareAgain_ = guardedPrepare;
    shown(report);
}
