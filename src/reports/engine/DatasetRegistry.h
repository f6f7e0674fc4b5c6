#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class ReportDataset;
struct ReportTemplate;

// The datasets the host offers to every template, under fixed names. The
// registry does not own them; they must outlive the report's preparation.
class DatasetRegistry
{
public:
    void add(const QString& name, ReportDataset* dataset);
    void remove(const QString& name);
    void clear() { datasets_.clear(); }

    ReportDataset* find(const QString& name) const;
    QStringList names() const;

    // The datasets by the names a template's expressions and bands use (keys in
    // lower case). A template names a dataset by its name in expressions and
    // by its component name; either may match a registered name. Names of the
    // template that match nothing are listed in *missing.
    QHash<QString, ReportDataset*> resolve(const ReportTemplate& report, QStringList* missing = nullptr) const;

private:
    QHash<QString, ReportDataset*> datasets_;   // keys in lower case
    QStringList names_;                         // as registered, in order
};
