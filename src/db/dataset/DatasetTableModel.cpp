/*
 * Shows the rows of a data source's dataset as a Qt table model, with one column per visible field
 * in field order and a cached row count (rows_) kept in step with the begin/end notifications the
 * data source's signals bracket. attach() maps each data source signal onto the matching model
 * notification, so views see inserts, fetches, removals, value changes and resets as they happen.
 * rebuildColumns() and sourceRowCount() are re-run whenever the whole model resets. data() reads
 * every value from the dataset on demand, and setData() moves the dataset's cursor, starts an edit
 * and writes through the field, leaving posting to the caller.
 */
#include "db/dataset/DatasetTableModel.h"

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"

namespace {

// A flag column's value as a check box: 1 ticked, 0 or empty not; any other
// value has no box (it shows its digits).
QVariant checkState(const QVariant& value)
{
    // A null flag counts as unticked, so an empty flag still gets an empty box rather than its
    // text.
    if (value.isNull())
        return Qt::Unchecked;
    bool ok = false;
    // Only a value that converts to a whole number and is exactly 1 or 0 gets a box; 2 or a
    // non-numeric text gives an invalid variant, and data() then shows its text instead.
    const qlonglong n = value.toLongLong(&ok);
    if (ok && n == 1)
        return Qt::Checked;
    if (ok && n == 0)
        return Qt::Unchecked;
    return {};
}

} // namespace

DatasetTableModel::DatasetTableModel(DataSource* source, QObject* parent)
    : QAbstractTableModel(parent), source_(source)
{
    // No reset is announced here: no view can be attached to a model still being built, so columns
    // and row count are set directly.
    attach();
    rebuildColumns();
    rows_ = sourceRowCount();
}

Dataset* DatasetTableModel::dataset() const { return source_ ? source_->dataset() : nullptr; }

int DatasetTableModel::sourceRowCount() const
{
    const Dataset* ds = dataset();
    // A disabled source or a closed dataset shows as zero rows even if the dataset still holds
    // some; only rows fetched so far count, and more arrive through fetchMore().
    return ds && source_->enabled() && ds->active() ? ds->fetchedCount() : 0;
}

void DatasetTableModel::rebuildColumns()
{
    columns_.clear();
    // columns_ maps model column to field index and skips hidden fields: with fields 0 to 3 and
    // field 1 hidden it is {0, 2, 3}, so model column 1 shows field 2.
    if (const Dataset* ds = dataset())
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i)->visible())
                columns_.push_back(i);
}

void DatasetTableModel::setColumnsFromFields()
{
    // A full reset, because columns may appear or vanish and views must drop every index they
    // hold.
    beginResetModel();
    rebuildColumns();
    rows_ = sourceRowCount();
    endResetModel();
}

void DatasetTableModel::attach()
{
    if (!source_)
        return;
    DataSource* s = source_;
    // Resets come as a pair around the change; a lone rowsReset still resets.
    auto resetting = std::make_shared<bool>(false);
    connections_ << connect(s, &DataSource::rowsAboutToReset, this, [this, resetting] {
        if (!*resetting) {
            *resetting = true;
            beginResetModel();
        }
    });
    connections_ << connect(s, &DataSource::rowsReset, this, [this, resetting] {
        if (!*resetting)
            beginResetModel();
        *resetting = false;
        rebuildColumns();
        rows_ = sourceRowCount();
        endResetModel();
    });
    // Pointing the source at another dataset is handled as a full reset with the columns rebuilt.
    connections_ << connect(s, &DataSource::datasetChanged, this, [this] { setColumnsFromFields(); });
    connections_ << connect(s, &DataSource::rowAboutToBeInserted, this,
                            [this](int row) { beginInsertRows({}, row, row); });
    connections_ << connect(s, &DataSource::rowInserted, this, [this](int) {
        // rows_ changes between begin and end so rowCount() already matches when endInsertRows()
        // reports the new row.
        ++rows_;
        endInsertRows();
    });
    connections_ << connect(s, &DataSource::rowsAboutToBeFetched, this,
                            [this](int first, int last) { beginInsertRows({}, first, last); });
    connections_ << connect(s, &DataSource::rowsFetched, this, [this](int first, int last) {
        // The fetched block is inclusive: rows 50 to 99 add 99 - 50 + 1 = 50 rows.
        rows_ += last - first + 1;
        endInsertRows();
    });
    connections_ << connect(s, &DataSource::rowAboutToBeRemoved, this,
                            [this](int row) { beginRemoveRows({}, row, row); });
    connections_ << connect(s, &DataSource::rowRemoved, this, [this](int) {
        --rows_;
        endRemoveRows();
    });
    connections_ << connect(s, &DataSource::rowChanged, this, [this](int row) {
        // A row outside the model, or a model with no columns, would give invalid indexes, so no
        // change is signalled.
        if (row >= 0 && row < rows_ && !columns_.empty())
            emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    });
    connections_ << connect(s, &DataSource::columnChanged, this, [this](Field* field) {
        // A hidden or absent field has no column (-1) and nothing is signalled.
        const int column = field ? columnOf(field->name()) : -1;
        if (column >= 0 && rows_ > 0)
            emit dataChanged(index(0, column), index(rows_ - 1, column));
    });
}

Field* DatasetTableModel::fieldAt(int column) const
{
    const Dataset* ds = dataset();
    // Returns null both for a column outside columns_ and when the source has no dataset.
    if (!ds || column < 0 || column >= int(columns_.size()))
        return nullptr;
    return ds->field(columns_[size_t(column)]);
}

int DatasetTableModel::columnOf(const QString& fieldName) const
{
    // Linear scan over the visible columns; the first column showing the name wins.
    for (int c = 0; c < int(columns_.size()); ++c)
        if (fieldAt(c)->name() == fieldName)
            return c;
    return -1;
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

// A view scrolled to the end of the fetched rows asks for more.
bool DatasetTableModel::canFetchMore(const QModelIndex& parent) const
{
    const Dataset* ds = dataset();
    // Only the top level has rows, and more are fetched only while the source is enabled, the
    // dataset open and its select can still give rows.
    return !parent.isValid() && ds && source_->enabled() && ds->active() && ds->canFetchMore();
}

void DatasetTableModel::fetchMore(const QModelIndex& parent)
{
    // rows_ is not changed here; it grows only in the rowsFetched handler set up in attach().
    if (canFetchMore(parent))
        dataset()->fetchMore(Dataset::fetchBatch);
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const
{
    // Bounds are checked against the cached rows_, not the dataset, so a row the model has not
    // announced yet is never read.
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const Field* f = fieldAt(index.column());
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = dataset()->rowValue(index.row(), f->index());
        // A flag with a box shows no text, leaving the check box alone in the cell; a flag with
        // another value falls through and shows its digits.
        if (f->isFlag() && checkState(value).isValid())
            return {};
        return f->formatValue(value);
    }
    case Qt::CheckStateRole:
        if (f->isFlag())
            return checkState(dataset()->rowValue(index.row(), f->index()));
        return {};
    case Qt::EditRole:
    case ValueRole:
        // The stored value unformatted, for editors and for callers that need the real value.
        return dataset()->rowValue(index.row(), f->index());
    case Qt::TextAlignmentRole:
        if (f->isFlag())
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        // Look-up fields stay left-aligned even when their type is numeric.
        if (f->isNumeric() && !f->isLookup())
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const Field* f = fieldAt(section))
            return f->label();
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const Field* field = fieldAt(index.column());
    const Dataset* ds = dataset();
    // A cell is writable only when the model is editable, the field is not read-only and the
    // dataset has a modify statement; a flag is ticked through CheckStateRole rather than typed.
    if (editable_ && field && ds && !field->readOnly() && !ds->modifySql().isEmpty())
        f |= field->isFlag() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // flags() is reused so that a role not matching the cell's kind, such as typing into a flag,
    // is refused.
    const bool edits = role == Qt::EditRole && (flags(index) & Qt::ItemIsEditable);
    const bool ticks = role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable);
    if (!edits && !ticks)
        return false;
    Dataset* ds = dataset();
    Field* f = fieldAt(index.column());
    // The dataset is moved only when the edited row is not already current, avoiding a needless
    // move and scroll.
    if (ds->currentRow() != index.row())
        ds->moveTo(index.row());
    // The edit is started on the row just made current; nothing is posted here.
    ds->edit();
    // A tick is stored as 1 or 0, the same values checkState() reads back as ticked and unticked.
    if (ticks)
        f->setValue(value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0);
    else
        f->setValue(value);
    return true;
}
