#include "widgets/DBEdit.h"

#include "db/dataset/Field.h"
#include "widgets/MaskedValue.h"
#include "widgets/WidgetErrors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

DBEdit::DBEdit(QWidget* parent)
    : MaskedLineEdit(parent)
{
    connect(this, &MaskedLineEdit::userEdited, this, &DBEdit::onUserEdited);
    refreshState();
    load();
}

DBEdit::DBEdit(DataSource* source, const QString& fieldName, QWidget* parent)
    : DBEdit(parent)
{
    bind(source, fieldName);
}

void DBEdit::setControlMask(const QString& spec)
{
    ownMask_ = spec;
    refreshState();
    load();
}

void DBEdit::refreshState()
{
    Field* f = field();
    const QString mask = !ownMask_.isEmpty() ? ownMask_ : f ? f->editMask() : QString();
    setEditMask(mask);
    QLineEdit::setReadOnly(readOnlyControl() || (f && f->readOnly()));
    if (!hasEditMask())
        setMaxLength(f && f->isText() && f->width() > 0 ? f->width() : 32767);
}

void DBEdit::load()
{
    Field* f = shownField();
    QString shown;
    if (hasEditMask()) {
        shown = f ? MaskedValue::format(editMask(), f->value(), f->type(), f->text()) : editMask().blankText();
        setText(shown);
        setCursorPosition(0);
        return;
    }
    if (f)
        shown = hasFocus() ? f->text() : f->displayText();
    setText(shown);
}

QVariant DBEdit::controlValue() const
{
    if (!hasEditMask())
        return text();
    Field* f = field();
    return MaskedValue::parse(editMask(), text(), f->type(), f->label());
}

bool DBEdit::beginUserEdit()
{
    return beginChange();
}

void DBEdit::onUserEdited()
{
    if (takeTypedChange())
        WidgetErrors::guarded([this] { emit userChanged(); });
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && dataLink()->modified()) {
        dataLink()->reset();
        selectAll();
        event->accept();
        return;
    }
    MaskedLineEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    if (!dataLink()->modified())
        load(); // the edit text instead of the display text
    MaskedLineEdit::focusInEvent(event);
    WidgetErrors::guarded([this] { emit entered(); });
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    MaskedLineEdit::focusOutEvent(event);
    if (!leaves(event))
        return;
    const bool stored = WidgetErrors::guarded([this] { updateRecord(); });
    if (!stored) {
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    if (!dataLink()->modified())
        load();
    WidgetErrors::guarded([this] { emit exited(); });
}

void DBEdit::mouseReleaseEvent(QMouseEvent* event)
{
    MaskedLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        WidgetErrors::guarded([this] { emit clicked(); });
}
