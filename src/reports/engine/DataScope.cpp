#include "reports/engine/DataScope.h"

#include "reports/engine/AggregateSet.h"
#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/ExpressionParser.h"
#include "reports/engine/ReportDataset.h"

DataScope::DataScope(QHash<QString, ReportDataset*> datasets, AggregateSet& aggregates)
    : datasets_(std::move(datasets))
    , aggregates_(aggregates)
{
}

ReportDataset* DataScope::dataset(const QString& name) const
{
    const auto known = datasetsAsWritten_.constFind(name);
    if (known != datasetsAsWritten_.cend())
        return *known;
    ReportDataset* found = datasets_.value(normalized(name), nullptr);
    datasetsAsWritten_.insert(name, found);
    return found;
}

QString DataScope::normalized(const QString& name) const
{
    auto it = normalized_.constFind(name);
    if (it == normalized_.cend())
        it = normalized_.insert(name, name.trimmed().toLower());
    return *it;
}

int DataScope::column(ReportDataset* dataset, const QString& field) const
{
    const QPair<ReportDataset*, QString> key(dataset, field);
    auto it = columns_.constFind(key);
    if (it == columns_.cend())
        it = columns_.insert(key, dataset->findColumn(field));
    return *it;
}

void DataScope::setCurrentRow(ReportDataset* dataset, int row)
{
    rows_.insert(dataset, row);
    dataset->setCurrentRow(row);
}

void DataScope::rewind()
{
    const QList<ReportDataset*> moved = rows_.keys();
    rows_.clear();
    for (ReportDataset* dataset : moved)
        dataset->setCurrentRow(0);
}

QString DataScope::fieldFormat(const QString& datasetName, const QString& fieldName) const
{
    ReportDataset* ds = dataset(datasetName);
    const int column = ds ? this->column(ds, fieldName) : -1;
    return column < 0 ? QString() : ds->displayFormat(column);
}

const DataScope::Resolved& DataScope::resolved(const ExprNode& node)
{
    auto it = resolved_.constFind(&node);
    if (it == resolved_.cend() || it->datasetName != node.dataset || it->fieldName != node.field) {
        Resolved r;
        r.datasetName = node.dataset;
        r.fieldName = node.field;
        r.dataset = dataset(node.dataset);
        r.column = r.dataset ? column(r.dataset, node.field) : -1;
        if (r.column >= 0)
            r.format = r.dataset->displayFormat(r.column);
        it = resolved_.insert(&node, r);
    }
    return *it;
}

QString DataScope::fieldFormat(const ExprNode& node)
{
    return resolved(node).format;
}

std::optional<QVariant> DataScope::fieldOf(const ExprNode& node)
{
    const Resolved& r = resolved(node);
    return valueAt(r.dataset, r.column);
}

std::optional<QVariant> DataScope::field(const QString& datasetName, const QString& fieldName)
{
    ReportDataset* ds = dataset(datasetName);
    return valueAt(ds, ds ? column(ds, fieldName) : -1);
}

std::optional<QVariant> DataScope::valueAt(ReportDataset* ds, int column) const
{
    if (!ds || column < 0)
        return std::nullopt;
    const int row = rows_.value(ds, 0);
    if (row < 0 || row >= ds->rowCount())
        return QVariant();
    return ds->value(row, column);
}

std::optional<QVariant> DataScope::variable(const QString& name)
{
    const QString n = normalized(name);
    if (n == QLatin1String("date"))
        return QVariant(now_.date());
    if (n == QLatin1String("time"))
        return QVariant(now_.time());
    if (n == QLatin1String("now"))
        return QVariant(now_);
    if (n == QLatin1String("page#") || n == QLatin1String("page"))
        return QVariant(page_);
    if (n == QLatin1String("totalpages#") || n == QLatin1String("totalpages"))
        return QVariant(totalPages_);
    if (n == QLatin1String("line#") || n == QLatin1String("line"))
        return QVariant(line_);
    const auto host = hostValues_.constFind(n);
    if (host != hostValues_.cend())
        return *host;
    const auto own = templateValues_.constFind(n);
    if (own == templateValues_.cend())
        return std::nullopt;
    if (!*own)
        return emptyVariables_.contains(n) ? std::optional<QVariant>(QVariant(QString())) : std::nullopt;
    // A variable may name another; a loop ends at this depth with nothing.
    if (variableDepth_ >= 16)
        return std::nullopt;
    ++variableDepth_;
    const auto value = ExpressionEvaluator::evaluate(**own, *this);
    --variableDepth_;
    return value;
}

void DataScope::setVariables(const QList<ReportTemplate::Variable>& variables, const QHash<QString, QVariant>& hostValues)
{
    hostValues_.clear();
    for (auto it = hostValues.cbegin(); it != hostValues.cend(); ++it)
        hostValues_.insert(it.key().trimmed().toLower(), it.value());
    templateValues_.clear();
    emptyVariables_.clear();
    for (const ReportTemplate::Variable& v : variables) {
        QString text = v.value.trimmed();
        if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
            text = text.mid(1, text.size() - 2);
        if (text.isEmpty())
            emptyVariables_.insert(v.name.toLower());
        templateValues_.insert(v.name.toLower(), text.isEmpty() ? nullptr : ExpressionParser::parse(text));
    }
}

std::optional<QVariant> DataScope::aggregate(const ExprNode& call)
{
    return aggregates_.value(call);
}
