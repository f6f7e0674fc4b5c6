#pragma once

#include "widgets/FieldBoundControl.h"

#include <QPlainTextEdit>

class DataSource;

// A multi-line text bound to a column of a data source's current row. Like
// DBEdit: the first change puts the dataset into Edit, the text is written
// into the row as the user types (a text wider than the column is refused
// when the user leaves or the dataset posts), userChanged() only for the
// user's changes.
class DBMemo : public QPlainTextEdit, public FieldBoundControl
{
    Q_OBJECT

public:
    explicit DBMemo(QWidget* parent = nullptr);
    DBMemo(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    // The control's read-only switch, not QPlainTextEdit's.
    using FieldBoundControl::setReadOnly;

signals:
    void userChanged();
    void entered();
    void exited();

protected:
    // Characters the column still takes in place of the selection; -1: no limit.
    int room() const;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load() override;
    QVariant controlValue() const override;
    void refreshState() override;
    void onTextChanged();
};
