#pragma once

#include <functional>

class PrepareProgress;
class QWidget;
class Report;

// The windows of the report component: the progress window of a long
// preparation and the modal preview, run through the Ui seam.
namespace ReportPreview {

// Prepares the report with a progress window for long preparations; false when the user cancelled.
bool prepare(Report& report, QWidget* parent = nullptr);
// The same with a progress window that may already be showing an earlier step.
bool prepare(Report& report, PrepareProgress& progress);
// How the page setup prepares the report again (prepare() when none is given).
using Prepare = std::function<bool(Report& report, QWidget* parent)>;
// Shows the preview of the prepared report modally; its page setup prepares the report again.
void showPrepared(Report& report, QWidget* parent = nullptr, const Prepare& prepareAgain = {});
// Prepares the report and shows the preview modally.
void show(Report& report, QWidget* parent = nullptr);

} // namespace ReportPreview
