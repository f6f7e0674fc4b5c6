#pragma once

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"

#include "db/dataset/DatasetTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Dataset;
class Field;

// The link between one bound control and one column of a data source: it
// finds the field, tells the control when to show the current row again,
// starts the dataset's edit when the user begins to type, and asks the
// control for its pending text when the dataset is about to post.
//
// The control gives the link three callbacks (FieldBoundControl wires them to
// the control's load(), controlValue() and refreshState()):
//   load    show the field's value (called for scrolls, opens, posts,
//           cancels and value changes made by anyone but the control itself);
//   commit  write the control's pending text into the field; may throw
//           (ConvertError, DBEditError) to refuse it;
//   refresh the field's availability changed (read-only, inactive).
class FieldDataLink : public QObject
{
    Q_OBJECT

public:
    explicit FieldDataLink(QObject* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    QString fieldName() const { return fieldName_; }

    void setLoad(std::function<void()> load) { load_ = std::move(load); }
    void setCommit(std::function<void()> commit) { commit_ = std::move(commit); }
    void setRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }

    Dataset* dataset() const;
    // The bound field; null without a data source, dataset or such column.
    Field* field() const;
    // Whether the data source passes its dataset on and the dataset is open.
    bool active() const;
    // Whether the dataset is in Insert or Edit.
    bool editing() const;
    // Whether the user may change the field: active, field writable, and the
    // dataset either editing or allowed to start an edit.
    bool canModify() const;

    // The user is about to change the value: puts the dataset into Edit (an
    // empty dataset into Insert) when the data source allows it. False when
    // the value cannot be changed; an error of the dataset (a before-insert
    // event that refuses) is reported and gives false too.
    bool edit();

    // The control holds text that is not in the field yet.
    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // Writes value into the field while telling the control's own load to
    // stay quiet, so the text the user is typing is left alone. Throws what
    // the field throws.
    void write(const QVariant& value);

    // Writes the pending text (commit callback) when modified; throws what
    // it throws. A refusal of what the user typed (DBEditError) is shown to
    // the user first: a warning with its Turkish message (caption "Dikkat").
    // Controls call it when the user leaves them; the data source calls it
    // before its dataset posts.
    void updateRecord();

    // Shows the field's value again and drops any pending text.
    void reset();

private:
    void rebind();
    void onDataChanged(Field* field);

    QPointer<DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection dataConn_, stateConn_, updateConn_, datasetConn_;
    std::function<void()> load_;
    std::function<void()> commit_;
    std::function<void()> refresh_;
    bool modified_ = false;
    bool writing_ = false;
};
