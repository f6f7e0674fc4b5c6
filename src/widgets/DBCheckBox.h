#pragma once

#include "widgets/FieldBoundControl.h"

#include <QCheckBox>
#include <QVariant>

class DataSource;

// A check box bound to a yes/no column: ticked stores 1, unticked 0 (other
// values can be set). An empty column shows unticked. A click of the user
// puts the dataset into Edit and writes the value at once; a click that
// cannot edit (read-only field, inactive source) leaves the box as it is.
class DBCheckBox : public QCheckBox, public FieldBoundControl
{
    Q_OBJECT

public:
    explicit DBCheckBox(const QString& text = {}, QWidget* parent = nullptr);
    DBCheckBox(const QString& text, DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    void setValueChecked(const QVariant& value) { checkedValue_ = value; load(); }
    void setValueUnchecked(const QVariant& value) { uncheckedValue_ = value; load(); }
    QVariant valueChecked() const { return checkedValue_; }
    QVariant valueUnchecked() const { return uncheckedValue_; }

signals:
    void userChanged();
    void entered();
    void exited();

protected:
    void nextCheckState() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load() override;
    QVariant controlValue() const override;

    QVariant checkedValue_ = qlonglong(1);
    QVariant uncheckedValue_ = qlonglong(0);
};
