#pragma once

#include "reports/office/OfficeReportCatalog.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class AllDetailRows;
class HostReportDataset;
class QWidget;
class Report;
class TVOXA_DM;

// Runs one report of the menu: asks for the date range when the narrowed
// dataset holds 10 rows or more, offers the data module's datasets to the
// template, prepares it (the grids stay still and every dataset is back on
// the user's row afterwards) and shows the preview. The narrowing is removed
// when the preview closes, and also when anything fails.
class OfficeReportRunner
{
public:
    // requireAdmin: asked before a report only the administrator may print;
    // false stops the report.
    OfficeReportRunner(TVOXA_DM& dm, QString appFolder, QWidget* owner, std::function<bool()> requireAdmin);

    void run(OfficeReport report);

    // The rows of the narrowed dataset from which the date range is asked.
    static constexpr int AskFromRows = 10;
    // The master rows from which a detail list the template reads is read
    // with one select for all of them instead of one per master row.
    static constexpr int OneSelectFromRows = 50;

    // The steps of run() without the windows, for the tests: loads the
    // template, narrows, prepares; `shown` gets the prepared report while
    // the narrowing still holds (the preview's place).
    void run(OfficeReport report, const std::function<void(Report&)>& shown);
    // How the report is prepared inside the guards (the progress window of
    // the preview by default, which returns false when the user cancels).
    void setPrepare(std::function<bool(Report&, QWidget*)> prepare) { prepare_ = std::move(prepare); }
    // What is told of the rows read for the detail lists before and while
    // the pages are laid out (the same progress window by default); false
    // stops the reading, and the preparation is cancelled at its next step.
    void setReading(std::function<bool(int rowsRead)> reading) { reading_ = std::move(reading); }
    // While `shown` runs: what the preview's page setup calls to prepare again.
    const std::function<bool(Report&, QWidget*)>& prepareAgain() const { return prepareAgain_; }

private:
    // Links the details the template reads to their masters.
    static void linkDetails(Report& report, const std::vector<std::unique_ptr<HostReportDataset>>& hosts,
                            AllDetailRows& allDetailRows);

    TVOXA_DM& dm_;
    // While a report is shown: how its page setup prepares it again (with the
    // same still grids, held live updates and restored rows).
    std::function<bool(Report&, QWidget*)> prepareAgain_;
    std::function<bool(Report&, QWidget*)> prepare_;
    std::function<bool(int)> reading_;
    QString appFolder_;
    QWidget* owner_;
    std::function<bool()> requireAdmin_;
};
