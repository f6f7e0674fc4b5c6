#include "widgets/DBCheckBox.h"

#include "db/dataset/Field.h"
#include "widgets/WidgetErrors.h"

#include <QFocusEvent>

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
    , link_(new FieldDataLink(this))
{
    link_->setLoad([this] { load(); });
    link_->setCommit([this] { link_->write(isChecked() ? checkedValue_ : uncheckedValue_); });
}

DBCheckBox::DBCheckBox(const QString& text, DataSource* source, const QString& fieldName, QWidget* parent)
    : DBCheckBox(text, parent)
{
    link_->setFieldName(fieldName);
    link_->setDataSource(source);
}

void DBCheckBox::load()
{
    Field* f = link_->field();
    bool ticked = false;
    if (f && link_->active()) {
        const QVariant v = f->value();
        // Compare as text so that 1 matches a SMALLINT 1 and a "1".
        ticked = !v.isNull() && v.toString() == checkedValue_.toString();
    }
    setChecked(ticked);
}

void DBCheckBox::nextCheckState()
{
    if (readOnly_ || !link_->edit())
        return;
    QCheckBox::nextCheckState();
    link_->setModified(true);
    if (!WidgetErrors::guarded([this] { link_->updateRecord(); })) {
        link_->reset();
        return;
    }
    WidgetErrors::guarded([this] { emit userChanged(); });
}

void DBCheckBox::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    WidgetErrors::guarded([this] { emit entered(); });
}

void DBCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    WidgetErrors::guarded([this] { emit exited(); });
}
