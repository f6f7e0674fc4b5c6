/*
 * A line edit that behaves as a plain QLineEdit or, once given an edit mask, makes every text
 * change itself. With a mask, text-changing keys and input-method commits are intercepted,
 * beginUserEdit() is asked first, and the change goes to typeText() or erase(). Both work on a
 * copy padded to the mask length, place or blank characters around the literal positions, and
 * finish in applyEdit(). applyEdit() sets text and cursor and emits userEdited() only when the
 * text really changed. Without a mask, Qt edits the text and onTextEdited() passes the change on.
 */
#include "widgets/MaskedLineEdit.h"

#include "common/Ui.h"
#include "widgets/EditKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

MaskedLineEdit::MaskedLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &MaskedLineEdit::onTextEdited);
}

void MaskedLineEdit::setEditMask(const QString& spec)
{
    // The same spec again keeps the text and cursor as they are.
    if (spec == mask_.spec())
        return;
    // The old text is kept so that the new mask can show it again through displayFor().
    const QString old = text();
    mask_ = spec.isEmpty() ? EditMask() : EditMask(spec);
    if (mask_.isNull()) {
        // Without a mask the edit becomes a plain line edit again, with QLineEdit's default length
        // limit, and its text is cleared.
        setMaxLength(32767);
        setContextMenuPolicy(Qt::DefaultContextMenu);
        setAcceptDrops(true);
        setText(QString());
        return;
    }
    // Masked text is changed only by the key handling below.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setMaxLength(mask_.length());
    setText(mask_.displayFor(old));
}

void MaskedLineEdit::setMaskedValue(const QString& value)
{
    setText(mask_.isNull() ? value : mask_.displayFor(value));
    if (hasEditMask())
        setCursorPosition(0);
}

bool MaskedLineEdit::isBlank() const
{
    // A masked edit always shows its literals and blanks, so whether it is empty is left to the
    // mask.
    return mask_.isNull() ? text().isEmpty() : mask_.isEmpty(text());
}

void MaskedLineEdit::onTextEdited()
{
    // Only a plain edit gets here through Qt's own editing (typing, the
    // context menu's paste); the masked edit reports its changes itself.
    if (mask_.isNull())
        emit userEdited();
}

void MaskedLineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool changing = EditKeys::changesText(event);
    if (mask_.isNull()) {
        // A changing key that cannot start an edit is swallowed, so the text never changes outside
        // one; a read-only edit leaves the key to QLineEdit.
        if (changing && !isReadOnly() && !beginUserEdit()) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!changing) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Every changing key is accepted here, even a refused one, so it never reaches QLineEdit's own
    // editing.
    event->accept();
    if (isReadOnly() || !beginUserEdit())
        return;

    if (event->matches(QKeySequence::Paste)) {
        // Pasted text is typed character by character through the mask, so characters it refuses
        // are dropped.
        typeText(QApplication::clipboard()->text());
    } else if (event->matches(QKeySequence::Cut)) {
        if (hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            erase(false);
        }
    } else if (event->key() == Qt::Key_Backspace) {
        erase(true);
    } else if (event->key() == Qt::Key_Delete) {
        erase(false);
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        typeText(event->text());
    }
    // Undo, redo and word deletion do nothing in a mask.
}

void MaskedLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (mask_.isNull()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    event->accept();
    if (!event->commitString().isEmpty() && !isReadOnly() && beginUserEdit())
        typeText(event->commitString());
}

void MaskedLineEdit::typeText(const QString& typed)
{
    // The copy is padded with blanks, or cut, to the mask length so that every position can be
    // indexed; e.g. a 5-place mask with '_' as its blank over "12" gives "12___".
    QString t = text().leftJustified(mask_.length(), mask_.blank(), true);
    int cursor = cursorPosition();
    // A selection is blanked first and the cursor moved to its start, so that typing replaces it.
    blankSelection(t, cursor);
    bool changed = false;
    for (QChar c : typed)
        changed = typeChar(t, cursor, c) || changed;
    applyEdit(t, cursor);
    // The beep comes only when no typed character was placed or taken as a separator; a blanked
    // selection is still applied.
    if (!changed)
        Ui::beep();
}

bool MaskedLineEdit::typeChar(QString& t, int& cursor, QChar c) const
{
    const int len = mask_.length();
    int q = cursor;
    // Literal positions from the cursor on are skipped, so the character lands in the next
    // editable slot.
    while (q < len && mask_.isLiteral(q))
        ++q;
    if (q < len && mask_.accepts(q, c)) {
        t[q] = c;
        cursor = q + 1;
        // After placing, the cursor also steps over the literals that follow, so it rests on the
        // next editable slot.
        while (cursor < len && mask_.isLiteral(cursor))
            ++cursor;
        return true;
    }
    // A separator: when the cursor has just stepped over this very one, it
    // is already typed; otherwise jump past the next one of its kind.
    if (cursor > 0 && mask_.literalAt(cursor - 1) == c)
        return true;
    // The search for a matching literal starts at the cursor; the section ending just before it is
    // realigned by the mask before the cursor jumps past it.
    for (int r = cursor; r < len; ++r) {
        if (mask_.literalAt(r) == c) {
            alignSectionBefore(t, r);
            cursor = r + 1;
            return true;
        }
    }
    // A character that is neither accepted nor a separator ahead is dropped, and false here is
    // what makes typeText() beep.
    return false;
}

bool MaskedLineEdit::blankSelection(QString& t, int& cursor) const
{
    if (!hasSelectedText())
        return false;
    const int from = selectionStart();
    // Literal positions inside the selection keep their characters; only editable ones are
    // blanked.
    const int to = from + static_cast<int>(selectedText().size());
    for (int i = from; i < to; ++i) {
        if (!mask_.isLiteral(i))
            t[i] = mask_.blank();
    }
    cursor = from;
    return true;
}

void MaskedLineEdit::alignSectionBefore(QString& t, int literalPos) const
{
    const int section = mask_.sectionOf(literalPos - 1);
    if (section >= 0)
        t = mask_.alignedSection(t, section);
}

void MaskedLineEdit::erase(bool backwards)
{
    QString t = text().leftJustified(mask_.length(), mask_.blank(), true);
    int cursor = cursorPosition();
    if (blankSelection(t, cursor)) {
        applyEdit(t, cursor);
        return;
    }
    if (backwards) {
        // Backspace walks back over literals to the previous editable slot, blanks it and puts the
        // cursor there; at the start nothing changes.
        int q = cursor - 1;
        while (q >= 0 && mask_.isLiteral(q))
            --q;
        if (q < 0)
            return;
        t[q] = mask_.blank();
        cursor = q;
    } else {
        // Delete blanks the next editable slot at or after the cursor and leaves the cursor where
        // it is.
        int q = cursor;
        while (q < mask_.length() && mask_.isLiteral(q))
            ++q;
        if (q >= mask_.length())
            return;
        t[q] = mask_.blank();
    }
    applyEdit(t, cursor);
}

void MaskedLineEdit::applyEdit(const QString& t, int cursor)
{
    // The comparison is made before setText(), so a key that changed nothing, such as Delete over
    // a blank, emits no userEdited().
    const bool changed = t != text();
    setText(t);
    setCursorPosition(cursor);
    if (changed)
        emit userEdited();
}
