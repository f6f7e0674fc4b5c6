#include "invoicing/designer/TGrabHandle.h"

#include "invoicing/designer/TControlSizer.h"

#include <QMouseEvent>
#include <QPainter>

TGrabHandle::TGrabHandle(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(Size, Size);
    setCursor(cursorOf(position_));
    QWidget::setVisible(false);
}

void TGrabHandle::setControl(QWidget* control)
{
    control_ = control;
    if (control) {
        QWidget* ancestor = windowedAncestor(control);
        if (ancestor != parentWidget())
            setParent(ancestor);
        reposition();
    }
    updateShown();
}

void TGrabHandle::setHandlePosition(TGrabHandlePosition position)
{
    position_ = position;
    setCursor(cursorOf(position));
    reposition();
}

void TGrabHandle::setWantsVisible(bool visible)
{
    wantVisible_ = visible;
    updateShown();
}

void TGrabHandle::updateShown()
{
    // A handle held by the mouse stays on screen, unpainted, while the others
    // are hidden: hiding it would end the drag it is carrying.
    const bool shown = (wantVisible_ || captured_) && control_ && parentWidget();
    QWidget::setVisible(shown);
    if (shown)
        raise();
}

void TGrabHandle::reposition()
{
    if (!control_ || !parentWidget())
        return;
    const QPoint p = anchorOf(position_, boundsIn(control_, parentWidget()));
    move(p.x() - Size / 2, p.y() - Size / 2);
}

QPoint TGrabHandle::anchorOf(TGrabHandlePosition position, const QRect& b)
{
    const int l = b.left(), t = b.top(), w = b.width(), h = b.height();
    switch (position) {
    case TGrabHandlePosition::ghTopLeft:
        return {l, t};
    case TGrabHandlePosition::ghTopMiddle:
        return {l + w / 2, t};
    case TGrabHandlePosition::ghTopRight:
        return {l + w, t};
    case TGrabHandlePosition::ghRightMiddle:
        return {l + w, t + h / 2};
    case TGrabHandlePosition::ghBottomRight:
        return {l + w, t + h};
    case TGrabHandlePosition::ghBottomMiddle:
        return {l + w / 2, t + h};
    case TGrabHandlePosition::ghBottomLeft:
        return {l, t + h};
    case TGrabHandlePosition::ghLeftMiddle:
        return {l, t + h / 2};
    }
    return {l, t};
}

Qt::CursorShape TGrabHandle::cursorOf(TGrabHandlePosition position)
{
    switch (position) {
    case TGrabHandlePosition::ghTopLeft:
    case TGrabHandlePosition::ghBottomRight:
        return Qt::SizeFDiagCursor;
    case TGrabHandlePosition::ghTopRight:
    case TGrabHandlePosition::ghBottomLeft:
        return Qt::SizeBDiagCursor;
    case TGrabHandlePosition::ghTopMiddle:
    case TGrabHandlePosition::ghBottomMiddle:
        return Qt::SizeVerCursor;
    case TGrabHandlePosition::ghRightMiddle:
    case TGrabHandlePosition::ghLeftMiddle:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

QWidget* TGrabHandle::windowedAncestor(const QWidget* control)
{
    if (!control)
        return nullptr;
    const QObject* link = control->parentWidget() ? static_cast<const QObject*>(control->parentWidget())
                                                  : control->parent();
    while (link) {
        auto* w = qobject_cast<QWidget*>(const_cast<QObject*>(link));
        if (w && TControlSizer::isWindowed(w))
            return w;
        link = link->parent();
    }
    return nullptr;
}

QRect TGrabHandle::boundsIn(const QWidget* control, const QWidget* ancestor)
{
    const QWidget* parent = control->parentWidget();
    QPoint topLeft = control->pos();
    if (parent && ancestor && parent != ancestor && ancestor->isAncestorOf(control))
        topLeft = parent->mapTo(ancestor, topLeft);
    return {topLeft, control->size()};
}

void TGrabHandle::paintEvent(QPaintEvent*)
{
    if (!wantVisible_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void TGrabHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    captured_ = true;
    emit OnStartDrag(this, event->globalPosition().toPoint());
}

void TGrabHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (captured_)
        emit OnDrag(this, event->globalPosition().toPoint());
}

void TGrabHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !captured_)
        return;
    captured_ = false;
    emit OnEndDrag(this, event->globalPosition().toPoint());
    updateShown();
}
