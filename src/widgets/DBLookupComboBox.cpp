#include "widgets/DBLookupComboBox.h"

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"
#include "widgets/LookupListModel.h"
#include "widgets/WidgetErrors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent)
    , model_(new LookupListModel(this))
{
    setEditable(false);
    // The width comes from a number of characters, not from measuring every
    // row of the list: with ten thousand clients that measuring took a fifth
    // of a second each time the window was laid out.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    setModel(model_);
    connect(model_, &LookupListModel::listChanged, this, [this] { load(); });
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBLookupComboBox::onActivated);
}

DBLookupComboBox::DBLookupComboBox(DataSource* source, const QString& fieldName, QWidget* parent)
    : DBLookupComboBox(parent)
{
    bind(source, fieldName);
}

void DBLookupComboBox::setListSource(DataSource* list, const QString& keyField, const QStringList& shownFields)
{
    showFromCode([&] {
        model_->setKeyField(keyField);
        model_->setShownFields(shownFields);
        model_->setListSource(list);
    });
    updateView();
    load();
}

DataSource* DBLookupComboBox::listSource() const
{
    return model_->listSource();
}

QString DBLookupComboBox::keyField() const
{
    return model_->keyField();
}

QStringList DBLookupComboBox::shownFields() const
{
    return model_->shownFields();
}

void DBLookupComboBox::updateView()
{
    // Several shown columns open as a small table; one as a plain list.
    if (model_->shownFields().size() > 1 && !qobject_cast<QTableView*>(view())) {
        auto* table = new QTableView(this);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setShowGrid(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        setView(table);
    }
    setModelColumn(0);
}

QVariant DBLookupComboBox::keyValue() const
{
    return model_->keyAt(currentIndex());
}

void DBLookupComboBox::load()
{
    if (showingFromCode())
        return;
    Field* f = shownField();
    const int row = f ? model_->rowOfKey(f->value()) : -1;
    showFromCode([this, row] { setCurrentIndex(row); });
}

void DBLookupComboBox::onActivated(int row)
{
    if (!showingFromCode())
        chooseRow(row);
    // A click on a row closes the list before it reports the row: the
    // close-up comes once the choice is stored, so its handler reads it.
    if (closeUpPending_)
        emitCloseUp();
}

void DBLookupComboBox::emitCloseUp()
{
    closeUpPending_ = false;
    WidgetErrors::guarded([this] { emit closeUp(); });
}

void DBLookupComboBox::chooseRow(int row)
{
    const QVariant key = model_->keyAt(row);
    if (!field() || key.isNull() || !beginChange()) {
        load();
        return;
    }
    showFromCode([this, row] { setCurrentIndex(row); });
    const bool written = storeChoice([this, row] {
        // Stand the list on the chosen row, so its details follow.
        Dataset* list = model_->dataset();
        if (list && list->currentRow() != row)
            list->moveTo(row);
    });
    if (written)
        WidgetErrors::guarded([this] { emit userChanged(); });
}

void DBLookupComboBox::hidePopup()
{
    // The box is also told to hide its list when it is hidden itself (its
    // sheet gives way to another): only a list that was open closes up.
    const bool listOpen = view() && view()->window()->isVisible();
    QComboBox::hidePopup();
    if (!listOpen)
        return;
    // Closed without a choice (Escape, a click elsewhere): the close-up comes
    // as soon as the events of the closing are done.
    closeUpPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (closeUpPending_)
            emitCloseUp();
    });
}

void DBLookupComboBox::mousePressEvent(QMouseEvent* event)
{
    // The click handler may fill an empty list (open a wizard) first.
    WidgetErrors::guarded([this] { emit clicked(); });
    QComboBox::mousePressEvent(event);
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    // Keys that would choose another row are taken only when an edit can
    // start; a box bound to no column (a plain choice, as the login's user
    // list) takes them always.
    const bool choosing = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
        || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown
        || event->key() == Qt::Key_Home || event->key() == Qt::Key_End
        || (!event->text().isEmpty() && event->text().at(0).isPrint());
    const bool bound = !dataField().isEmpty();
    if (choosing && !(event->modifiers() & Qt::AltModifier)
        && (readOnlyControl() || (bound && !dataLink()->canModify()))) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::keyReleaseEvent(QKeyEvent* event)
{
    QComboBox::keyReleaseEvent(event);
    WidgetErrors::guarded([this, key = event->key()] { emit keyUp(key); });
}

void DBLookupComboBox::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel over a box must not change a record by accident.
    event->ignore();
}

void DBLookupComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        WidgetErrors::guarded([this] { emit entered(); });
}

void DBLookupComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (leaves(event))
        WidgetErrors::guarded([this] { emit exited(); });
}
