#pragma once

#include "widgets/FieldBoundControl.h"

#include <QComboBox>
#include <QStringList>

class DataSource;
class LookupListModel;

// A drop-down list bound to a reference column: the list shows the rows of
// another data source (the list source) by one or more columns and stores
// the chosen row's key column into the bound field.
//
//   auto* combo = new DBLookupComboBox(&dsOrders, "ORD_CLI_ID_FR");
//   combo->setListSource(&dsClients, "CLIENT_ID", {"CLI_SH_NM"});
//
// The box shows the row whose key equals the field's value (nothing when no
// row matches). When the user chooses a row, the dataset goes into Edit, the
// key is written and the list source is moved to the chosen row, so details
// of the list (a client's contacts) follow the choice. clicked() comes
// before the list opens, closeUp() after it closed, keyUp() for every key
// released; userChanged() only for the user's choices.
class DBLookupComboBox : public QComboBox, public FieldBoundControl
{
    Q_OBJECT

public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    DBLookupComboBox(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    void setListSource(DataSource* list, const QString& keyField, const QStringList& shownFields);
    DataSource* listSource() const;
    QString keyField() const;
    QStringList shownFields() const;
    LookupListModel* listModel() const { return model_; }

    // The key of the row shown (null when none).
    QVariant keyValue() const;

    // Chooses a row as the user would (the row's index in the list).
    void chooseRow(int row);

    void hidePopup() override;

signals:
    void userChanged();
    void entered();
    void exited();
    void clicked();
    void closeUp();
    void keyUp(int key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load() override;
    QVariant controlValue() const override { return keyValue(); }
    void onActivated(int row);
    // The list closed: closeUp follows the choice made by that click, if any.
    void emitCloseUp();
    bool closeUpPending_ = false;
    void updateView();

    LookupListModel* model_;
};
