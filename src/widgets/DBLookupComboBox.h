#pragma once

#include "widgets/FieldDataLink.h"

#include <QComboBox>
#include <QStringList>

class DataSource;
class Field;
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
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    DBLookupComboBox(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_->setDataSource(source); }
    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    QString dataField() const { return link_->fieldName(); }
    Field* field() const { return link_->field(); }
    FieldDataLink* dataLink() const { return link_; }

    void setListSource(DataSource* list, const QString& keyField, const QStringList& shownFields);
    DataSource* listSource() const;
    QString keyField() const;
    QStringList shownFields() const;
    LookupListModel* listModel() const { return model_; }

    // The key of the row shown (null when none).
    QVariant keyValue() const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnlyControl() const { return readOnly_; }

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
    void load();
    void onActivated(int row);
    void updateView();

    FieldDataLink* link_;
    LookupListModel* model_;
    bool readOnly_ = false;
    bool loading_ = false;
};
