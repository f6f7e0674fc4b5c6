#include "reports/engine/DatasetRegistry.h"

#include "reports/engine/ReportTemplate.h"

void DatasetRegistry::add(const QString& name, ReportDataset* dataset)
{
    remove(name);
    m_datasets.insert(name.toLower(), dataset);
    m_names << name;
}

void DatasetRegistry::remove(const QString& name)
{
    m_datasets.remove(name.toLower());
    for (qsizetype i = m_names.size() - 1; i >= 0; --i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            m_names.removeAt(i);
}

ReportDataset* DatasetRegistry::find(const QString& name) const
{
    return m_datasets.value(name.trimmed().toLower(), nullptr);
}

QStringList DatasetRegistry::names() const
{
    return m_names;
}

QHash<QString, ReportDataset*> DatasetRegistry::resolve(const ReportTemplate& report, QStringList* missing) const
{
    QHash<QString, ReportDataset*> resolved = m_datasets;
    auto note = [&](const QString& name) {
        if (missing && !name.isEmpty() && !missing->contains(name, Qt::CaseInsensitive))
            missing->append(name);
    };
    for (const ReportTemplate::DatasetItem& item : report.datasets) {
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
    for (const TemplatePage& page : report.pages)
        for (const TemplateBand& band : page.bands)
            if (!band.dataSet.isEmpty() && !resolved.contains(band.dataSet.toLower()))
                note(band.dataSet);
    return resolved;
}
