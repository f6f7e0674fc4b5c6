#include "widgets/DBGrid.h"

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/DatasetTableModel.h"
#include "widgets/WidgetErrors.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws a cell that holds a check box without text with the box centred, and
// ticks it on a click on the box or Space where the grid is editable.
class CentredCheckDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant check = index.data(Qt::CheckStateRole);
        if (!check.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The cell's background and selection without its box, then the box in the middle.
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        cell.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        QStyleOptionViewItem box = cell;
        box.features |= QStyleOptionViewItem::HasCheckIndicator;
        box.rect = boxRect(option);
        box.state = box.state & ~QStyle::State_HasFocus;
        box.state |= check.value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    }

    // A click on the box (or Space) ticks it where the model lets the user.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const QVariant check = index.data(Qt::CheckStateRole);
        if (!check.isValid() || !(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            toggle = mouse->button() == Qt::LeftButton && boxRect(option).contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        }
        if (!toggle)
            return event->type() == QEvent::MouseButtonDblClick; // no editor for a box
        const Qt::CheckState next = check.value<Qt::CheckState>() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        return WidgetErrors::guarded([&] { model->setData(index, next, Qt::CheckStateRole); });
    }

private:
    static QRect boxRect(const QStyleOptionViewItem& option)
    {
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget));
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
    }
};

} // namespace

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Column widths are measured on the first rows only (the view's own
    // measure reads up to a thousand per column).
    verticalHeader()->setResizeContentsPrecision(200);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(minimumColumnWidth);
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new CentredCheckDelegate(this));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DBGrid::onSectionResized);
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
    userWidths_.clear();
    if (model_)
        connect(model_, &QAbstractItemModel::modelReset, this, [this] {
            // A grid on a sheet out of view is fitted when it comes into view.
            if (isVisible())
                fitColumns();
            else
                fitPending_ = true;
        });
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
    fitColumns();
}

void DBGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (fitPending_)
        fitColumns();
}

void DBGrid::fitColumns()
{
    fitPending_ = false;
    if (!model_)
        return;
    fitting_ = true;
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const Field* f = model_->fieldAt(c);
        if (const auto dragged = userWidths_.constFind(f->name()); dragged != userWidths_.cend()) {
            header->resizeSection(c, *dragged);
            continue;
        }
        // The header's own hint holds the title with its margins and sort arrow room.
        const int wanted = qMax(header->sectionSizeHint(c), sizeHintForColumn(c));
        header->resizeSection(c, qBound(minimumColumnWidth, wanted, maximumColumnWidth));
    }
    fitting_ = false;
}

void DBGrid::onSectionResized(int column, int, int newWidth)
{
    if (fitting_ || !model_)
        return;
    if (const Field* f = model_->fieldAt(column))
        userWidths_.insert(f->name(), newWidth);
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
