#include "widgets/DBCheckBox.h"

#include "db/dataset/Field.h"
#include "widgets/WidgetErrors.h"

#include <QFocusEvent>

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
}

DBCheckBox::DBCheckBox(const QString& text, DataSource* source, const QString& fieldName, QWidget* parent)
    : DBCheckBox(text, parent)
{
    bind(source, fieldName);
}

void DBCheckBox::load()
{
    Field* f = shownField();
    bool ticked = false;
    if (f) {
        const QVariant v = f->value();
        // Compare as text so that 1 matches a SMALLINT 1 and a "1".
        ticked = !v.isNull() && v.toString() == checkedValue_.toString();
    }
    setChecked(ticked);
}

QVariant DBCheckBox::controlValue() const
{
    return isChecked() ? checkedValue_ : uncheckedValue_;
}

void DBCheckBox::nextCheckState()
{
    if (!beginChange())
        return;
    QCheckBox::nextCheckState();
    if (storeChoice())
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
    if (leaves(event))
        WidgetErrors::guarded([this] { emit exited(); });
}
