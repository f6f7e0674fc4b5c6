#pragma once

#include "db/dataset/DataSource.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

class Dataset;
class Field;

// The rows of a data source's dataset as a table for grids.
//
// One column per visible field (hidden fields are left out), titled with the
// field's label. DisplayRole gives the field's display text (money in the
// currency format, dates and times in the program's regional formats), EditRole
// and ValueRole the stored value, TextAlignmentRole right-aligns numbers. A
// flag column (Field::isFlag) gives CheckStateRole instead of its digits: 1
// ticked, 0 or empty not (another value keeps its digits), centred.
// Nothing is cached per row: every call reads the dataset's row store, so a
// model over 100,000 rows costs no more than the rows themselves.
//
// The model follows the dataset (open, close, insert, post, delete, filter)
// and re-reads its columns when the data source is pointed at another dataset
// or setColumnsFromFields() is called after field visibility changed.
// It is read-only unless setEditable(true): then setData() moves the dataset
// to the row, starts an edit and writes the field (a flag's tick as 1 or 0);
// posting is left to the caller.
class DatasetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { ValueRole = Qt::UserRole + 1 };

    explicit DatasetTableModel(DataSource* source, QObject* parent = nullptr);

    DataSource* dataSource() const { return source_; }
    Dataset* dataset() const;
    // The field shown in a column (null outside the columns).
    Field* fieldAt(int column) const;
    // The column that shows a field, -1 when the field is hidden or absent.
    int columnOf(const QString& fieldName) const;
    // Rebuilds the columns from the fields' current visibility.
    void setColumnsFromFields();

    bool editable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    // The rows the dataset fetched so far; a view scrolled to their end fetches more.
    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void attach();
    void rebuildColumns();
    int sourceRowCount() const;

    QPointer<DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    std::vector<int> columns_; // field index per column
    int rows_ = 0;
    bool editable_ = false;
};
