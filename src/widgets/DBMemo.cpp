#include "widgets/DBMemo.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/dataset/Field.h"
#include "widgets/EditKeys.h"
#include "widgets/WidgetErrors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onTextChanged);
}

DBMemo::DBMemo(DataSource* source, const QString& fieldName, QWidget* parent)
    : DBMemo(parent)
{
    bind(source, fieldName);
}

void DBMemo::refreshState()
{
    Field* f = field();
    QPlainTextEdit::setReadOnly(readOnlyControl() || (f && f->readOnly()));
}

void DBMemo::load()
{
    Field* f = shownField();
    const QString text = f ? f->text() : QString();
    if (text == toPlainText())
        return;
    showFromCode([this, &text] { setPlainText(text); });
}

QVariant DBMemo::controlValue() const
{
    return toPlainText();
}

void DBMemo::onTextChanged()
{
    if (showingFromCode())
        return;
    // A text wider than the column stays pending: it is refused when the
    // user leaves or the dataset posts.
    if (takeTypedChange())
        WidgetErrors::guarded([this] { emit userChanged(); });
}

int DBMemo::room() const
{
    const Field* f = field();
    if (!f || f->width() <= 0)
        return -1;
    const QTextCursor c = textCursor();
    return f->width() - int(toPlainText().size() - (c.selectionEnd() - c.selectionStart()));
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && EditKeys::changesText(event) && !dataLink()->edit()) {
        event->accept();
        return;
    }
    // The memo stops taking characters at its column's width.
    const QString typed = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? QStringLiteral("\n")
                                                                                          : event->text();
    const bool adds = !typed.isEmpty() && (typed.front().isPrint() || typed == u"\n");
    if (!isReadOnly() && adds && room() >= 0 && room() < typed.size()) {
        event->accept();
        Ui::beep();
        return;
    }
    if (event->key() == Qt::Key_Escape && dataLink()->modified()) {
        dataLink()->reset();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    if (!isReadOnly() && !dataLink()->edit())
        return;
    // A paste that would not fit is refused with a word; the text stays.
    const int left = room();
    if (source && source->hasText() && left >= 0 && source->text().size() > left) {
        const Field* f = field();
        Ui::warn(this, K::PasteTooLong.arg(f->label()).arg(f->width()).arg(f->width() - left + source->text().size()));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void DBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    WidgetErrors::guarded([this] { emit entered(); });
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (!leaves(event))
        return;
    if (!WidgetErrors::guarded([this] { updateRecord(); })) {
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    WidgetErrors::guarded([this] { emit exited(); });
}
