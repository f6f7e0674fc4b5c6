#pragma once

#include "widgets/FieldDataLink.h"

#include <QCheckBox>
#include <QVariant>

class DataSource;
class Field;

// A check box bound to a yes/no column: ticked stores 1, unticked 0 (other
// values can be set). An empty column shows unticked. A click of the user
// puts the dataset into Edit and writes the value at once; a click that
// cannot edit (read-only field, inactive source) leaves the box as it is.
class DBCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit DBCheckBox(const QString& text = {}, QWidget* parent = nullptr);
    DBCheckBox(const QString& text, DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_->setDataSource(source); }
    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    QString dataField() const { return link_->fieldName(); }
    Field* field() const { return link_->field(); }
    FieldDataLink* dataLink() const { return link_; }

    void setValueChecked(const QVariant& value) { checkedValue_ = value; load(); }
    void setValueUnchecked(const QVariant& value) { uncheckedValue_ = value; load(); }
    QVariant valueChecked() const { return checkedValue_; }
    QVariant valueUnchecked() const { return uncheckedValue_; }

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnlyControl() const { return readOnly_; }

signals:
    void userChanged();
    void entered();
    void exited();

protected:
    void nextCheckState() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load();

    FieldDataLink* link_;
    QVariant checkedValue_ = qlonglong(1);
    QVariant uncheckedValue_ = qlonglong(0);
    bool readOnly_ = false;
};
