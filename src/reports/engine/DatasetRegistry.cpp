/*
 * Keeps the host's datasets under lower-case keys, with their names as registered, and maps a
 * template's dataset names onto them. add replaces any earlier entry of the same name in either
 * case, find trims and lowers the name it is asked for, and resolve starts from every registered
 * dataset before adding the template's own names.
 */
#include "reports/engine/DatasetRegistry.h"

#include "reports/engine/ReportTemplate.h"

void DatasetRegistry::add(const QString& name, ReportDataset* dataset)
{
    // Removing first leaves one spelling in names_: adding "Orders" after "ORDERS" keeps only
    // "Orders".
    remove(name);
    datasets_.insert(name.toLower(), dataset);
    names_ << name;
}

void DatasetRegistry::remove(const QString& name)
{
    datasets_.remove(name.toLower());
    // Walks backwards so removeAt does not shift entries still to be checked.
    for (qsizetype i = names_.size() - 1; i >= 0; --i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            names_.removeAt(i);
}

ReportDataset* DatasetRegistry::find(const QString& name) const
{
    return datasets_.value(name.trimmed().toLower(), nullptr);
}

QStringList DatasetRegistry::names() const
{
    return names_;
}

QHash<QString, ReportDataset*> DatasetRegistry::resolve(const ReportTemplate& report, QStringList* missing) const
{
    QHash<QString, ReportDataset*> resolved = datasets_;
    auto note = [&](const QString& name) {
        if (missing && !name.isEmpty() && !missing->contains(name, Qt::CaseInsensitive))
            missing->append(name);
    };
    for (const ReportTemplate::DatasetItem& item : report.datasets) {
        // The expression name is tried before the component name; when neither matches, only the
        // expression name is reported.
        ReportDataset* dataset = find(item.dataSetName);
        if (!dataset)
            dataset = find(item.dataSet);
        if (!dataset) {
            note(item.dataSetName);
            continue;
        }
        resolved.insert(item.dataSetName.toLower(), dataset);
        if (!item.dataSet.isEmpty())
            resolved.insert(item.dataSet.toLower(), dataset);
    }
    // A band whose dataset name resolves to nothing is reported; note lists each name once,
    // whatever its case.
    for (const TemplatePage& page : report.pages)
        for (const TemplateBand& band : page.bands)
            if (!band.dataSet.isEmpty() && !resolved.contains(band.dataSet.toLower()))
                note(band.dataSet);
    return resolved;
}
