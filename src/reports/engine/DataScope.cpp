#include "reports/engine/DataScope.h"

#include "reports/engine/AggregateSet.h"
#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/ExpressionParser.h"
#include "reports/engine/ReportDataset.h"

#include <algorithm>
#include <atomic>

namespace {

// Every scope has its own number, so that a node evaluated by one scope
// and then another is never taken for one the second knows.
quint64 nextSerial()
{
    static std::atomic<quint64> last {0};
    return ++last;
}

} // namespace

DataScope::DataScope(QHash<QString, ReportDataset*> datasets, AggregateSet& aggregates)
    : datasets_(std::move(datasets))
    , serial_(nextSerial())
    , aggregates_(aggregates)
{
}

ReportDataset* DataScope::dataset(const QString& name) const
{
    // Bands ask with the template's own names on every row: found by their memory first.
    for (const auto& [known, found] : byMemory_)
        if (known.constData() == name.constData() && known.size() == name.size())
            return found;
    ReportDataset* found = nullptr;
    const auto known = datasetsAsWritten_.constFind(name);
    if (known != datasetsAsWritten_.cend()) {
        found = *known;
    } else {
        found = datasets_.value(normalized(name), nullptr);
        datasetsAsWritten_.insert(name, found);
    }
    if (byMemory_.size() < 8)
        byMemory_.emplace_back(name, found);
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

int DataScope::currentRow(ReportDataset* dataset) const
{
    for (const auto& [moved, row] : rows_)
        if (moved == dataset)
            return row;
    return 0;
}

void DataScope::setCurrentRow(ReportDataset* dataset, int row)
{
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& entry) { return entry.first == dataset; });
    if (it == rows_.end())
        rows_.emplace_back(dataset, row);
    else
        it->second = row;
    dataset->setCurrentRow(row);
}

void DataScope::rewind()
{
    const auto moved = std::move(rows_);
    rows_.clear();
    for (const auto& entry : moved)
        entry.first->setCurrentRow(0);
}

const DataScope::Resolved& DataScope::resolved(const ExprNode& node)
{
    if (node.resolvedBy == serial_)
        return fields_[std::size_t(node.resolvedAt)];
    Resolved r;
    r.dataset = dataset(node.dataset);
    r.column = r.dataset ? column(r.dataset, node.field) : -1;
    if (r.column >= 0)
        r.format = r.dataset->displayFormat(r.column);
    fields_.push_back(r);
    node.resolvedBy = serial_;
    node.resolvedAt = int(fields_.size() - 1);
    return fields_.back();
}

const QString& DataScope::fieldFormat(const ExprNode& node)
{
    return resolved(node).format;
}

std::optional<QVariant> DataScope::fieldOf(const ExprNode& node)
{
    const Resolved& r = resolved(node);
    return valueAt(r.dataset, r.column);
}

const QVariant* DataScope::storedFieldOf(const ExprNode& node)
{
    const Resolved& r = resolved(node);
    if (!r.dataset || r.column < 0)
        return nullptr;
    // A dataset that lends its values lends a null one for a row it does not have.
    return r.dataset->storedValue(currentRow(r.dataset), r.column);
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
    const int row = currentRow(ds);
    if (row < 0 || row >= ds->rowCount())
        return QVariant();
    return ds->value(row, column);
}

DataScope::System DataScope::systemValue(const QString& n)
{
    if (n == QLatin1String("date"))
        return System::Date;
    if (n == QLatin1String("time"))
        return System::Time;
    if (n == QLatin1String("now"))
        return System::Now;
    if (n == QLatin1String("page#") || n == QLatin1String("page"))
        return System::Page;
    if (n == QLatin1String("totalpages#") || n == QLatin1String("totalpages"))
        return System::TotalPages;
    if (n == QLatin1String("line#") || n == QLatin1String("line"))
        return System::Line;
    return System::Other;
}

std::optional<QVariant> DataScope::systemVariable(System which) const
{
    switch (which) {
    case System::Date: return QVariant(now_.date());
    case System::Time: return QVariant(now_.time());
    case System::Now: return QVariant(now_);
    case System::Page: return QVariant(page_);
    case System::TotalPages: return QVariant(totalPages_);
    case System::Line: return QVariant(line_);
    case System::Other: break;
    }
    return std::nullopt;
}

DataScope::System DataScope::systemOf(const ExprNode& node)
{
    if (node.resolvedBy != serial_) {
        variables_.push_back(systemValue(normalized(node.name)));
        node.resolvedBy = serial_;
        node.resolvedAt = int(variables_.size() - 1);
    }
    return variables_[std::size_t(node.resolvedAt)];
}

std::optional<QVariant> DataScope::variableOf(const ExprNode& node)
{
    if (const System which = systemOf(node); which != System::Other)
        return systemVariable(which);
    return variable(node.name);
}

const QVariant* DataScope::storedVariableOf(const ExprNode& node)
{
    // Rows print their line numbers, page footers their page numbers.
    switch (systemOf(node)) {
    case System::Line:
        if (lineValueOf_ != line_) {
            lineValue_ = QVariant(line_);
            lineValueOf_ = line_;
        }
        return &lineValue_;
    case System::Page:
        if (pageValueOf_ != page_) {
            pageValue_ = QVariant(page_);
            pageValueOf_ = page_;
        }
        return &pageValue_;
    default:
        return nullptr;
    }
}

std::optional<QVariant> DataScope::variable(const QString& name)
{
    const QString n = normalized(name);
    if (const System which = systemValue(n); which != System::Other)
        return systemVariable(which);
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
