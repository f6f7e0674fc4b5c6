/*
 * Presents a data source's dataset as a flat table model for a look-up drop-down. Each shown field
 * is a column and each fetched row is a row, and a separate key field serves key lookups.
 * setListSource() connects the source's signals. Most of them call reload(), a full reset that
 * takes the current fetched count and emits listChanged(). Batches fetched while scrolling are
 * wrapped in begin/endInsertRows instead, so views keep their place. rows_ is the number of
 * dataset rows exposed; every accessor answers from it and from dataset(), which is null while the
 * source is missing or inactive.
 */
#include "widgets/LookupListModel.h"

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"

LookupListModel::LookupListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

Dataset* LookupListModel::dataset() const
{
    // An inactive source counts as no dataset, so the model shows zero rows rather than old ones.
    return source_ && source_->state() != DatasetState::Inactive ? source_->dataset() : nullptr;
}

void LookupListModel::setListSource(DataSource* source)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source_) {
        const auto reset = [this] { reload(); };
        connections_ << connect(source_, &DataSource::rowsReset, this, reset)
                     << connect(source_, &DataSource::rowInserted, this, reset)
                     << connect(source_, &DataSource::rowsAboutToBeFetched, this,
                                [this](int first, int last) { beginInsertRows({}, first, last); })
                     << connect(source_, &DataSource::rowsFetched, this,
                                [this](int first, int last) {
                                    // rows_ grows by the size of the batch between the begin and
                                    // end calls, e.g. first 50 and last 99 add 50 rows.
                                    rows_ += last - first + 1;
                                    endInsertRows();
                                })
                     << connect(source_, &DataSource::rowRemoved, this, reset)
                     << connect(source_, &DataSource::rowChanged, this, reset)
                     << connect(source_, &DataSource::stateChanged, this, reset)
                     << connect(source_, &DataSource::datasetChanged, this, reset);
    }
    reload();
}

void LookupListModel::setKeyField(const QString& name)
{
    keyField_ = name;
    reload();
}

void LookupListModel::setShownFields(const QStringList& names)
{
    shown_ = names;
    reload();
}

void LookupListModel::reload()
{
    beginResetModel();
    Dataset* ds = dataset();
    rows_ = ds ? ds->fetchedCount() : 0; // the list fetches more as it is scrolled
    endResetModel();
    emit listChanged();
}

int LookupListModel::fieldIndex(const QString& name) const
{
    Dataset* ds = dataset();
    Field* f = ds ? ds->findField(name) : nullptr;
    return f ? f->index() : -1;
}

QVariant LookupListModel::keyAt(int row) const
{
    const int key = fieldIndex(keyField_);
    if (row < 0 || row >= rows_ || key < 0)
        return {};
    return dataset()->rowValue(row, key);
}

int LookupListModel::rowOfKey(const QVariant& key) const
{
    const int keyIndex = fieldIndex(keyField_);
    if (key.isNull() || keyIndex < 0)
        return -1;
    Dataset* ds = dataset();
    auto matches = [&](int row) {
        const QVariant v = ds->rowValue(row, keyIndex);
        // Values match as they are or by their text, so an integer key 7 matches the string "7"; a
        // null value never matches.
        return !v.isNull() && (v == key || v.toString() == key.toString());
    };
    for (int row = 0; row < rows_; ++row)
        if (matches(row))
            return row;
    // Not among the fetched rows: the rest of the list is fetched (rows_ grows with it).
    const int searched = rows_;
    if (ds->canFetchMore())
        ds->fetchAll();
    for (int row = searched; row < rows_; ++row)
        if (matches(row))
            return row;
    return -1;
}

int LookupListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the root has rows.
    return parent.isValid() ? 0 : rows_;
}

bool LookupListModel::canFetchMore(const QModelIndex& parent) const
{
    const Dataset* ds = dataset();
    return !parent.isValid() && ds && ds->canFetchMore();
}

void LookupListModel::fetchMore(const QModelIndex& parent)
{
    // Each call fetches one batch of Dataset::fetchBatch rows; the source's fetch signals then
    // insert them.
    if (canFetchMore(parent))
        dataset()->fetchMore(Dataset::fetchBatch);
}

int LookupListModel::columnCount(const QModelIndex& parent) const
{
    // With no shown fields there is still one column, and data() leaves it empty.
    return parent.isValid() ? 0 : static_cast<int>(qMax<qsizetype>(1, shown_.size()));
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    Dataset* ds = dataset();
    // value() gives an empty name past the end of shown_, and an empty name or an unknown field
    // gives an empty cell.
    const QString name = shown_.value(index.column());
    Field* f = ds && !name.isEmpty() ? ds->findField(name) : nullptr;
    if (!f)
        return {};
    // Both the display and the edit role get the field's formatted text of that row.
    return f->formatValue(ds->rowValue(index.row(), f->index()));
}
