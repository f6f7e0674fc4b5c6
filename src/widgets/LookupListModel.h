#pragma once

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class Dataset;

// The rows of a look-up list (a data source's dataset) as the columns a
// look-up combo box shows, with each row's key. The list follows the
// dataset: any change of its rows resets the model.
class LookupListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LookupListModel(QObject* parent = nullptr);

    void setListSource(DataSource* source);
    DataSource* listSource() const { return source_; }
    Dataset* dataset() const;
    void setKeyField(const QString& name);
    QString keyField() const { return keyField_; }
    void setShownFields(const QStringList& names);
    QStringList shownFields() const { return shown_; }

    // The key of a row (null outside the rows); the first row with a key, -1 when none.
    QVariant keyAt(int row) const;
    int rowOfKey(const QVariant& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // After every reset: the owner shows its value again.
    void listChanged();

private:
    void reload();
    int fieldIndex(const QString& name) const;

    QPointer<DataSource> source_;
    QString keyField_;
    QStringList shown_;
    QList<QMetaObject::Connection> connections_;
    int rows_ = 0;
};
