#pragma once

#include "reports/engine/DatasetRegistry.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportBuilder.h"
#include "reports/engine/ReportTemplate.h"

#include <QPageLayout>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <optional>

// The report component of a window: loads a template and fills it from the
// datasets the host registered (the preview library shows it). A template
// that cannot be loaded leaves an empty report, without a message.
class Report
{
public:
    // False when the file is missing or not a template; the report is then empty.
    bool loadFromFile(const QString& path);
    void clear();
    const ReportTemplate& reportTemplate() const { return template_; }
    QString errorString() const { return error_; }

    DatasetRegistry& datasets() { return datasets_; }
    // Template dataset names the host has not registered.
    QStringList missingDatasets() const;

    // Gives a variable of the template (or one of the host's own) a value for
    // the next preparations; a value set so wins over the template's.
    void setVariable(const QString& name, const QVariant& value) { variables_.insert(name, value); }
    const QHash<QString, QVariant>& variables() const { return variables_; }

    // Prepares the report without any window; nothing when cancelled.
    // prepared() then holds the new pages, or none after a cancel.
    std::optional<PreparedReport> prepare(const ReportBuilder::Progress& progress = {});
    const PreparedReport& prepared() const { return prepared_; }
    const QStringList& warnings() const { return warnings_; }

    bool exportToPdf(const QString& path);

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
    QHash<QString, QVariant> variables_;
};
