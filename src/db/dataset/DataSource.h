#pragma once

#include "db/dataset/Dataset.h"
#include "db/dataset/DatasetTypes.h"

#include <QObject>
#include <QPointer>

#include <vector>

class Dataset;
class Field;

// Links a dataset to the controls that show and edit it (and a detail dataset
// to its master). Controls bind to a data source, never to the dataset itself,
// so the data source can be switched off or pointed at another dataset.
//
//   DataSource dsPeople(&people);
//   connect(&dsPeople, &DataSource::dataChanged, edit, [&](Field* f) {
//       if (!f || f->name() == "NICK") edit->setText(people.fieldByName("NICK")->text());
//   });
//   connect(&dsPeople, &DataSource::updateRecord, edit, [&] { /* write typed text into the field */ });
//
// While disabled, a data source passes no notification on and reports the
// Inactive state, so bound controls show nothing.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(Dataset* dataset = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }

    Dataset* dataset() const { return dataset_; }
    void setDataset(Dataset* dataset);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // When on (the default), a control whose user starts typing puts the
    // dataset into Edit (or Insert on an empty dataset) itself.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

    // The dataset's state; Inactive without a dataset or while disabled.
    DatasetState state() const;

signals:
    // A value changed: `field` of the current row, or (field null) the whole
    // row or every row (open, close, scroll, post, cancel, refresh).
    void dataChanged(Field* field);
    void stateChanged(DatasetState state);
    // The current row moved to `row` (0-based; -1 when there is none).
    void rowMoved(int row);
    // The dataset is about to post: controls write their pending edits into
    // their fields now. Sent through a direct connection; an exception a slot
    // throws (an unconvertible text) abandons the post.
    void updateRecord();
    // setDataset() pointed the data source at another dataset.
    void datasetChanged(Dataset* dataset);
    // Row notifications for grids, relayed from the dataset (see Dataset).
    void rowsAboutToReset();
    void rowsReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowsAboutToBeFetched(int first, int last);
    void rowsFetched(int first, int last);
    void rowChanged(int row);
    void columnChanged(Field* field);

private:
    friend class Dataset;
    void connectDataset();

    QPointer<Dataset> dataset_;
    std::vector<QPointer<Dataset>> details_; // datasets whose master this is
    bool enabled_ = true;
    bool autoEdit_ = true;
    QList<QMetaObject::Connection> connections_;
};
