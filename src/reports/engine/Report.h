#pragma once

#include "reports/engine/DatasetRegistry.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportBuilder.h"
#include "reports/engine/ReportTemplate.h"

#include <QPageLayout>
#include <QStringList>

#include <functional>
#include <optional>

class PreviewPrompts;
class QDialog;
class QWidget;

// The report component of a window: loads a template, fills it from the
// datasets the host registered and shows the preview. A template that cannot
// be loaded leaves an empty report, without a message.
class Report
{
public:
    Report();

    // False when the file is missing or not a template; the report is then empty.
    bool loadFromFile(const QString& path);
    void clear();
    const ReportTemplate& reportTemplate() const { return template_; }
    QString errorString() const { return error_; }

    DatasetRegistry& datasets() { return datasets_; }
    // Template dataset names the host has not registered.
    QStringList missingDatasets() const;

    // Prepares the report without any window; nothing when cancelled.
    std::optional<PreparedReport> prepare(const ReportBuilder::Progress& progress = {});
    // Prepares the report with a progress window for long preparations; false when the user cancelled.
    bool prepareReport(QWidget* parent = nullptr);
    const PreparedReport& prepared() const { return prepared_; }
    const QStringList& warnings() const { return warnings_; }

    // Prepares the report and shows the preview modally.
    void showReport(QWidget* parent = nullptr);
    // Shows the preview of the prepared report modally.
    void showPrepared(QWidget* parent = nullptr);
    bool exportToPdf(const QString& path);

    // The prompts of the preview (print and file dialogs) and the step that
    // runs a modal dialog; both can be replaced by a scripted run.
    void setPrompts(PreviewPrompts* prompts) { prompts_ = prompts; }
    void setDialogRunner(std::function<int(QDialog&)> runner) { runDialog_ = std::move(runner); }

    // Puts every page of the template on this paper with these margins.
    void applyPageLayout(const QPageLayout& layout);
    // The paper and margins of the template's first page.
    QPageLayout pageLayout() const;

private:
    ReportTemplate template_;
    QString error_;
    DatasetRegistry datasets_;
    PreparedReport prepared_;
    QStringList warnings_;
    PreviewPrompts* prompts_ = nullptr;
    std::function<int(QDialog&)> runDialog_;
};
