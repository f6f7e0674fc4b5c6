#include "widgets/DBGrid.h"

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/DatasetTableModel.h"
#include "widgets/WidgetErrors.h"

#include <QHeaderView>

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        WidgetErrors::guarded([this, &index] { emit cellClicked(index.column()); });
    });
    applyReadOnly();
}

DBGrid::DBGrid(DataSource* source, QWidget* parent)
    : DBGrid(parent)
{
    setDataSource(source);
}

void DBGrid::setDataSource(DataSource* source)
{
    if (source_ == source && model_)
        return;
    QObject::disconnect(rowConn_);
    QObject::disconnect(resetConn_);
    source_ = source;
    DatasetTableModel* old = model_;
    model_ = source ? new DatasetTableModel(source, this) : nullptr;
    setModel(model_);
    delete old;
    if (source) {
        rowConn_ = connect(source, &DataSource::rowMoved, this, &DBGrid::followDataset);
        resetConn_ = connect(source, &DataSource::rowsReset, this, [this] {
            if (source_ && source_->dataset())
                followDataset(source_->dataset()->currentRow());
        });
        if (source->dataset())
            followDataset(source->dataset()->currentRow());
    }
    applyReadOnly();
}

void DBGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    applyReadOnly();
}

void DBGrid::applyReadOnly()
{
    if (model_)
        model_->setEditable(!readOnly_);
    setEditTriggers(readOnly_ ? QAbstractItemView::NoEditTriggers
                              : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(readOnly_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

Field* DBGrid::fieldAt(int column) const
{
    return model_ ? model_->fieldAt(column) : nullptr;
}

void DBGrid::followDataset(int row)
{
    if (syncing_ || !model_)
        return;
    syncing_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clearSelection();
        setCurrentIndex(QModelIndex());
    } else {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex index = model_->index(row, qMax(0, column));
        setCurrentIndex(index);
        scrollTo(index);
    }
    syncing_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || !source_ || !source_->dataset())
        return;
    Dataset* ds = source_->dataset();
    if (current.row() == ds->currentRow())
        return;
    syncing_ = true;
    const bool moved = WidgetErrors::guarded([ds, &current] { ds->moveTo(current.row()); });
    syncing_ = false;
    if (!moved)
        followDataset(ds->currentRow());
}

void DBGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    const bool wasSyncing = syncing_;
    syncing_ = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    syncing_ = wasSyncing;
}
