#include "widgets/DBEdit.h"

#include "db/dataset/Field.h"
#include "db/fb/DbError.h"
#include "widgets/MaskedValue.h"
#include "widgets/WidgetErrors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

DBEdit::DBEdit(QWidget* parent)
    : MaskedLineEdit(parent)
    , link_(new FieldDataLink(this))
{
    link_->setLoad([this] { load(); });
    link_->setCommit([this] { commit(); });
    link_->setRefresh([this] { refreshState(); });
    connect(this, &MaskedLineEdit::userEdited, this, &DBEdit::onUserEdited);
    refreshState();
    load();
}

DBEdit::DBEdit(DataSource* source, const QString& fieldName, QWidget* parent)
    : DBEdit(parent)
{
    link_->setFieldName(fieldName);
    link_->setDataSource(source);
}

void DBEdit::setControlMask(const QString& spec)
{
    ownMask_ = spec;
    refreshState();
    load();
}

void DBEdit::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    refreshState();
}

void DBEdit::refreshState()
{
    Field* f = link_->field();
    const QString mask = !ownMask_.isEmpty() ? ownMask_ : f ? f->editMask() : QString();
    setEditMask(mask);
    QLineEdit::setReadOnly(readOnly_ || (f && f->readOnly()));
    if (!hasEditMask())
        setMaxLength(f && f->isText() && f->width() > 0 ? f->width() : 32767);
}

void DBEdit::load()
{
    Field* f = link_->field();
    const bool showRow = f && link_->active();
    QString shown;
    if (hasEditMask()) {
        shown = showRow ? MaskedValue::format(editMask(), f->value(), f->type(), f->text())
                        : editMask().blankText();
        setText(shown);
        setCursorPosition(0);
        return;
    }
    if (showRow)
        shown = hasFocus() ? f->text() : f->displayText();
    setText(shown);
}

QVariant DBEdit::typedValue() const
{
    Field* f = link_->field();
    if (!hasEditMask())
        return text();
    return MaskedValue::parse(editMask(), text(), f->type(), f->label());
}

void DBEdit::commit()
{
    if (!link_->field())
        return;
    link_->write(typedValue());
}

bool DBEdit::beginUserEdit()
{
    if (readOnly_)
        return false;
    return link_->edit();
}

void DBEdit::onUserEdited()
{
    if (!link_->editing() && !link_->edit()) {
        // A change that could not start an edit (a paste from the context
        // menu into an inactive source) is taken back.
        load();
        return;
    }
    link_->setModified(true);
    // Write at once when the text is already a value; otherwise it stays
    // pending until the user leaves or the dataset posts.
    try {
        commit();
    } catch (const DbError&) {
        link_->setModified(true);
    }
    WidgetErrors::guarded([this] { emit userChanged(); });
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && link_->modified()) {
        link_->reset();
        selectAll();
        event->accept();
        return;
    }
    MaskedLineEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    if (!link_->modified())
        load(); // the edit text instead of the display text
    MaskedLineEdit::focusInEvent(event);
    WidgetErrors::guarded([this] { emit entered(); });
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    MaskedLineEdit::focusOutEvent(event);
    // Switching to another window or opening a popup is no leaving.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const bool stored = WidgetErrors::guarded([this] { link_->updateRecord(); });
    if (!stored) {
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    if (!link_->modified())
        load();
    WidgetErrors::guarded([this] { emit exited(); });
}

void DBEdit::mouseReleaseEvent(QMouseEvent* event)
{
    MaskedLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        WidgetErrors::guarded([this] { emit clicked(); });
}
