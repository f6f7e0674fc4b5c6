#include "reports/engine/MemoryDataset.h"

#include "reports/engine/VariantKind.h"

#include <cmath>

MemoryDataset::MemoryDataset(const QStringList& columns)
    : columns_(columns)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        aliases_ << QString();
        formats_ << QString();
    }
}

void MemoryDataset::setAlias(const QString& column, const QString& alias)
{
    const qsizetype index = columns_.indexOf(column);
    if (index >= 0)
        aliases_[index] = alias;
}

void MemoryDataset::setDisplayFormat(const QString& column, const QString& format)
{
    const qsizetype index = columns_.indexOf(column);
    if (index >= 0)
        formats_[index] = format;
}

void MemoryDataset::addRow(const QVariantList& values)
{
    rows_.append(values);
    const int index = static_cast<int>(rows_.size() - 1);
    if (detailColumn_ >= 0) {
        const QVariant key = values.value(detailColumn_);
        this->index(key, index);
        if (masterRow_ >= 0 && sameKey(key, master_->value(masterRow_, masterColumn_)))
            visible_.push_back(index);
    } else if (!master_ || (masterRow_ >= 0 && belongsTo_ && belongsTo_(masterRow_, index))) {
        visible_.push_back(index);
    }
}

void MemoryDataset::link(MemoryDataset& master)
{
    master_ = &master;
    master.details_.append(this);
    masterMoved(master.rowCount() > 0 ? master.currentRow() : -1);
}

void MemoryDataset::linkToMaster(MemoryDataset& master, BelongsTo belongsTo)
{
    belongsTo_ = std::move(belongsTo);
    link(master);
}

void MemoryDataset::linkToMaster(MemoryDataset& master, const QString& masterColumn, const QString& detailColumn)
{
    masterColumn_ = master.findColumn(masterColumn);
    detailColumn_ = findColumn(detailColumn);
    byNumber_.clear();
    byKey_.clear();
    if (masterColumn_ >= 0 && detailColumn_ >= 0)
        for (int i = 0; i < rows_.size(); ++i)
            index(rows_.at(i).value(detailColumn_), i);
    else
        detailColumn_ = -1;   // an unknown column links no row
    belongsTo_ = [](int, int) { return false; };
    link(master);
}

std::optional<qlonglong> MemoryDataset::wholeNumberOf(const QVariant& value)
{
    if (VariantKind::isNull(value))
        return std::nullopt;
    // Keys are read for every master row: the usual types straight from the value.
    switch (VariantKind::typeOf(value)) {
    case QMetaType::Int:
        return VariantKind::as<int>(value);
    case QMetaType::LongLong:
        return VariantKind::as<qlonglong>(value);
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = VariantKind::typeOf(value) == QMetaType::Double ? VariantKind::as<double>(value) : value.toDouble();
        if (d == std::floor(d) && std::abs(d) < 9.0e15)
            return static_cast<qlonglong>(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void MemoryDataset::index(const QVariant& key, int row)
{
    if (const auto number = wholeNumberOf(key))
        byNumber_.add(*number, row);
    else
        byKey_[keyOf(key)].push_back(row);
}

std::span<const int> MemoryDataset::rowsOf(const QVariant& key)
{
    if (const auto number = wholeNumberOf(key))
        return byNumber_.rowsOf(*number);
    const auto it = byKey_.constFind(keyOf(key));
    return it == byKey_.cend() ? std::span<const int>() : std::span<const int>(*it);
}

bool MemoryDataset::sameKey(const QVariant& a, const QVariant& b)
{
    const auto number = wholeNumberOf(a);
    return number ? number == wholeNumberOf(b) : !wholeNumberOf(b) && keyOf(a) == keyOf(b);
}

QString MemoryDataset::keyOf(const QVariant& value)
{
    // A null value equals nothing but another null; numbers equal across
    // their types (1 and 1.0); other values by type and text.
    if (value.isNull())
        return QStringLiteral("0");
    if (const auto number = wholeNumberOf(value))
        return QStringLiteral("n") + QString::number(*number);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QStringLiteral("n") + QString::number(value.toDouble(), 'g', 17);
    return QString::number(value.typeId()) + QLatin1Char(':') + value.toString();
}

QVariant MemoryDataset::value(int row, int column) const
{
    if (row < 0 || std::size_t(row) >= visible_.size())
        return QVariant();
    return rows_.at(visible_[std::size_t(row)]).value(column);
}

const QVariant* MemoryDataset::storedValue(int row, int column) const
{
    static const QVariant none;
    if (row < 0 || std::size_t(row) >= visible_.size())
        return &none;
    const QVariantList& values = rows_.at(visible_[std::size_t(row)]);
    return column >= 0 && column < values.size() ? &values.at(column) : &none;
}

void MemoryDataset::setCurrentRow(int row)
{
    current_ = row;
    for (MemoryDataset* detail : std::as_const(details_))
        detail->masterMoved(row);
}

void MemoryDataset::masterMoved(int masterRow)
{
    visible_.clear();
    current_ = 0;
    masterRow_ = masterRow;
    if (masterRow >= 0 && detailColumn_ >= 0) {
        const std::span<const int> rows = rowsOf(master_->value(masterRow, masterColumn_));
        visible_.assign(rows.begin(), rows.end());
    } else if (masterRow >= 0) {
        for (int i = 0; i < rows_.size(); ++i)
            if (belongsTo_(masterRow, i))
                visible_.push_back(i);
    }
    for (MemoryDataset* detail : std::as_const(details_))
        detail->masterMoved(visible_.empty() ? -1 : 0);
}
