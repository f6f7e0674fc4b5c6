#include "widgets/DBMemo.h"

#include "db/dataset/Field.h"
#include "db/fb/DbError.h"
#include "widgets/EditKeys.h"
#include "widgets/WidgetErrors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , link_(new FieldDataLink(this))
{
    setTabChangesFocus(true);
    link_->setLoad([this] { load(); });
    link_->setCommit([this] { link_->write(toPlainText()); });
    link_->setRefresh([this] { refreshState(); });
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onTextChanged);
}

DBMemo::DBMemo(DataSource* source, const QString& fieldName, QWidget* parent)
    : DBMemo(parent)
{
    link_->setFieldName(fieldName);
    link_->setDataSource(source);
}

void DBMemo::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    refreshState();
}

void DBMemo::refreshState()
{
    Field* f = link_->field();
    QPlainTextEdit::setReadOnly(readOnly_ || (f && f->readOnly()));
}

void DBMemo::load()
{
    Field* f = link_->field();
    const QString text = f && link_->active() ? f->text() : QString();
    if (text == toPlainText())
        return;
    loading_ = true;
    setPlainText(text);
    loading_ = false;
}

void DBMemo::onTextChanged()
{
    if (loading_)
        return;
    if (!link_->editing() && !link_->edit()) {
        load();
        return;
    }
    link_->setModified(true);
    try {
        link_->updateRecord();
    } catch (const DbError&) {
        link_->setModified(true); // too wide: refused when the user leaves or posts
    }
    WidgetErrors::guarded([this] { emit userChanged(); });
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && EditKeys::changesText(event) && !link_->edit()) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && link_->modified()) {
        link_->reset();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    if (!isReadOnly() && !link_->edit())
        return;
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
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!WidgetErrors::guarded([this] { link_->updateRecord(); })) {
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    WidgetErrors::guarded([this] { emit exited(); });
}
