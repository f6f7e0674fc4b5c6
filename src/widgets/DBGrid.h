#pragma once

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"

#include <QHash>
#include <QPointer>
#include <QTableView>

class DatasetTableModel;
class Field;

// A grid over a data source: one column per visible field, titled with the
// field's label. The selected row is the dataset's current row both ways:
// clicking a row moves the dataset, moving the dataset selects the row.
// Read-only unless setReadOnly(false); an editable grid writes into the
// current row (the dataset goes into Edit) and leaves posting to the caller.
//
// Columns are as wide as their title and the rows in view need, between
// minimumColumnWidth and maximumColumnWidth (measured on the first 200 rows),
// fitted again whenever the rows are read anew (open, reopen, another
// dataset; a grid out of view when it next comes into view); a column the
// user has dragged keeps the user's width. Titles are left-aligned and shortened at their end
// only when even the widest column cannot hold them. Flag columns show a
// centred check box.
class DBGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DBGrid(QWidget* parent = nullptr);
    explicit DBGrid(DataSource* source, QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    DatasetTableModel* tableModel() const { return model_; }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // The field a column shows (null outside the columns).
    Field* fieldAt(int column) const;

    static constexpr int minimumColumnWidth = 40;
    static constexpr int maximumColumnWidth = 320;
    // Sizes every column the user has not dragged to its title and the rows in view.
    void fitColumns();

signals:
    // A cell was clicked; the dataset already stands on its row.
    void cellClicked(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;
    // The view moves its current cell off rows the dataset drops (a cancelled
    // insert): that is no move of the user's, and the dataset's own current
    // row is followed once the rows are gone.
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void followDataset(int row);
    void applyReadOnly();
    void onSectionResized(int column, int oldWidth, int newWidth);

    QPointer<DataSource> source_;
    DatasetTableModel* model_ = nullptr;
    QMetaObject::Connection rowConn_, resetConn_;
    bool readOnly_ = true;
    bool syncing_ = false;
    bool fitting_ = false;
    bool fitPending_ = false;
    // Widths the user dragged, by field name: they outlive a refit.
    QHash<QString, int> userWidths_;
};
