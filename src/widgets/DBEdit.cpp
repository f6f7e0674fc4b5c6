#include "widgets/DBEdit.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/dataset/Field.h"
#include "widgets/MaskedValue.h"
#include "widgets/TypedValue.h"
#include "widgets/WidgetErrors.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>

#include <memory>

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
    // QLineEdit sets its text anew on every setMaxLength, which would drop the
    // selection the user's first key (starting the edit) types over.
    const int length = f && f->isText() && f->width() > 0 ? f->width() : 32767;
    if (!hasEditMask() && maxLength() != length)
        setMaxLength(length);
}

void DBEdit::load()
{
    Field* f = shownField();
    QString shown;
    if (hasEditMask())
        shown = f ? MaskedValue::format(editMask(), f->value(), f->type(), f->text()) : editMask().blankText();
    else if (f)
        shown = hasFocus() ? f->text() : f->displayText();
    // Showing the text the control already holds (the edit that the first
    // key starts) leaves the cursor and the selection the key types over.
    if (shown == text())
        return;
    setText(shown);
    if (hasEditMask())
        setCursorPosition(0);
}

QVariant DBEdit::controlValue() const
{
    Field* f = field();
    if (!hasEditMask())
        return TypedValue::read(*f, text());
    return MaskedValue::parse(editMask(), text(), f->type(), f->label());
}

bool DBEdit::refusesTyping(const QString& typed) const
{
    const Field* f = field();
    if (hasEditMask() || !f || !f->isNumeric() || isReadOnly() || typed.isEmpty())
        return false;
    for (QChar c : typed)
        if (c.isPrint() && !TypedValue::fitsNumber(c, f->type()))
            return true;
    return false;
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
    if (event->matches(QKeySequence::Paste) && !hasEditMask()) {
        pasteChecked();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers typing = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (typing == Qt::NoModifier) {
        const Field* f = field();
        // The keypad's decimal key gives the locale's decimal separator.
        if ((event->modifiers() & Qt::KeypadModifier) && f && f->type() == FieldType::Double && !hasEditMask()
            && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
            QKeyEvent decimal(event->type(), event->key(), event->modifiers(), QLocale().decimalPoint());
            MaskedLineEdit::keyPressEvent(&decimal);
            event->setAccepted(decimal.isAccepted());
            return;
        }
        if (refusesTyping(event->text())) {
            event->accept();
            Ui::beep();
            return;
        }
    }
    MaskedLineEdit::keyPressEvent(event);
}

void DBEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (refusesTyping(event->commitString())) {
        event->accept();
        Ui::beep();
        return;
    }
    MaskedLineEdit::inputMethodEvent(event);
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

void DBEdit::pasteChecked()
{
    const Field* f = field();
    const QString clip = QGuiApplication::clipboard()->text();
    const qsizetype after = text().size() - selectedText().size() + clip.size();
    if (f && f->isText() && f->width() > 0 && after > f->width()) {
        Ui::warn(this, K::PasteTooLong.arg(f->label()).arg(f->width()).arg(after));
        return;
    }
    paste();
}

void DBEdit::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's paste goes through the same check as Ctrl+V.
    for (QAction* a : menu->actions()) {
        if (a->objectName() == u"edit-paste" && !hasEditMask()) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, &DBEdit::pasteChecked);
        }
    }
    menu->exec(event->globalPos());
}

void DBEdit::mouseReleaseEvent(QMouseEvent* event)
{
    MaskedLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        WidgetErrors::guarded([this] { emit clicked(); });
}
