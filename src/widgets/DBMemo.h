#pragma once

#include "widgets/FieldDataLink.h"

#include <QPlainTextEdit>

class DataSource;
class Field;

// A multi-line text bound to a column of a data source's current row. Like
// DBEdit: the first change puts the dataset into Edit, the text is written
// into the row as the user types (a text wider than the column is refused
// when the user leaves or the dataset posts), userChanged() only for the
// user's changes.
class DBMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DBMemo(QWidget* parent = nullptr);
    DBMemo(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_->setDataSource(source); }
    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    QString dataField() const { return link_->fieldName(); }
    Field* field() const { return link_->field(); }
    FieldDataLink* dataLink() const { return link_; }

    void setReadOnly(bool readOnly);
    bool readOnlyControl() const { return readOnly_; }

    void updateRecord() { link_->updateRecord(); }

signals:
    void userChanged();
    void entered();
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load();
    void refreshState();
    void onTextChanged();

    FieldDataLink* link_;
    bool readOnly_ = false;
    bool loading_ = false;
};
