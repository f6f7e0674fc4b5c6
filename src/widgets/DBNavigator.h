#pragma once

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QToolButton;

// The record navigator: ten buttons that move through, add, delete, edit,
// post, cancel and re-read the rows of the data source it is bound to.
// The buttons are enabled by the dataset's state and position; unbound, or
// bound to a closed dataset, all are disabled. Delete asks first.
class DBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    QToolButton* button(Button which) const { return buttons_.at(which); }

    // Whether Delete asks "Kayıt silinsin mi?" first (on by default).
    void setConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    bool confirmDelete() const { return confirmDelete_; }

    // The question the delete button asks.
    static const QString DeleteQuestion;

public slots:
    // Does what the button does, as a click would (also when disabled: the
    // dataset then refuses). Errors are reported, not thrown.
    void press(Button which);

signals:
    // A button's action was carried out.
    void clicked(Button which);

private:
    void updateButtons();
    void act(Button which);

    QPointer<DataSource> source_;
    std::map<Button, QToolButton*> buttons_;
    QList<QMetaObject::Connection> connections_;
    bool confirmDelete_ = true;
};
