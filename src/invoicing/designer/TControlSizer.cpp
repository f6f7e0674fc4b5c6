#include "invoicing/designer/TControlSizer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

// The outline of a drag: a frame two pixels wide over the windowed ancestor,
// transparent for the mouse. Edges are given as left, top, right, bottom.
class OutlineOverlay : public QWidget
{
public:
    explicit OutlineOverlay(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(parent->rect());
        raise();
        show();
    }
    void setEdges(const QRect& edges)
    {
        edges_ = edges;
        update();
    }
    QRect edges() const { return edges_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPen pen(Qt::black, 2);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(edges_.left(), edges_.top()), QPoint(edges_.right(), edges_.bottom())));
    }

private:
    QRect edges_;
};

namespace {

// QRect's right() and bottom() are one less than left + width; the sizer
// speaks of edges (right = left + width), so edges travel as plain numbers.
struct Edges
{
    int left, top, right, bottom;
    static Edges of(const QRect& bounds)
    {
        return {bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    }
    QRect asEdgeRect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
    void normalise()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    void clip(const QRect& client)
    {
        const int cr = client.left() + client.width(), cb = client.top() + client.height();
        left = std::clamp(left, client.left(), cr);
        right = std::clamp(right, client.left(), cr);
        top = std::clamp(top, client.top(), cb);
        bottom = std::clamp(bottom, client.top(), cb);
    }
};

const QRect kNoOutline(QPoint(-1, -1), QPoint(-1, -1));

} // namespace

TControlSizer::TControlSizer(QObject* owner)
    : QObject(owner)
{
    for (size_t i = 0; i < handles_.size(); ++i) {
        auto* h = new TGrabHandle;
        h->setHandlePosition(static_cast<TGrabHandlePosition>(i));
        connect(h, &TGrabHandle::OnStartDrag, this, &TControlSizer::handleStartDrag);
        connect(h, &TGrabHandle::OnDrag, this, &TControlSizer::handleDrag);
        connect(h, &TGrabHandle::OnEndDrag, this, &TControlSizer::handleEndDrag);
        handles_[i] = h;
    }
}

TControlSizer::~TControlSizer()
{
    destroying_ = true;
    detachFromControl();
    delete outline_;
    // The handles live in the control's ancestor, which may go first.
    forEachHandle([](TGrabHandle* h) { delete h; });
}

bool TControlSizer::isWindowed(const QWidget* widget) { return widget && !qobject_cast<const QLabel*>(widget); }

void TControlSizer::setControl(QWidget* control)
{
    if (destroying_ || control == control_)
        return;
    detachFromControl();
    showHandles(false);
    control_ = control;
    forEachHandle([&](TGrabHandle* h) { h->setControl(control); });
    if (control) {
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, [this] {
            control_ = nullptr;
            forEachHandle([&](TGrabHandle* h) { h->setControl(nullptr); });
        });
        showHandles(allowResize_);
    }
}

void TControlSizer::detachFromControl()
{
    if (!control_)
        return;
    control_->removeEventFilter(this);
    disconnect(control_, &QObject::destroyed, this, nullptr);
    if (control_->isVisible() && moving_)
        control_->releaseMouse();
    endOutline();
    moving_ = moved_ = resizing_ = false;
    pressPoint_ = {-1, -1};
    control_ = nullptr;
    forEachHandle([&](TGrabHandle* h) { h->setControl(nullptr); });
}

void TControlSizer::setAllowMove(bool allow) { allowMove_ = allow; }

void TControlSizer::setAllowResize(bool allow)
{
    allowResize_ = allow;
    showHandles(allow);
}

void TControlSizer::setMinimumMove(int pixels) { minimumMove_ = std::max(1, pixels); }

void TControlSizer::showHandles(bool show)
{
    forEachHandle([&](TGrabHandle* h) { h->setWantsVisible(show); });
}

void TControlSizer::repositionHandles()
{
    forEachHandle([&](TGrabHandle* h) { h->reposition(); });
}

QRect TControlSizer::lastOutline() const { return outline_ ? outline_->edges() : kNoOutline; }

QRect TControlSizer::boundsInAncestor() const { return TGrabHandle::boundsIn(control_, ancestor_); }

void TControlSizer::beginDrag()
{
    ancestor_ = TGrabHandle::windowedAncestor(control_);
    client_ = ancestor_ ? ancestor_->rect() : QRect();
}

void TControlSizer::drawOutline(const QRect& edges)
{
    if (!ancestor_)
        return;
    if (!outline_)
        outline_ = new OutlineOverlay(ancestor_);
    outline_->setEdges(edges);
}

void TControlSizer::endOutline()
{
    delete outline_;
    outline_ = nullptr;
}

QRect TControlSizer::resizedBounds(TGrabHandlePosition handle, const QRect& bounds, const QPoint& p,
                                   const QRect& client)
{
    Edges e = Edges::of(bounds);
    using P = TGrabHandlePosition;
    switch (handle) {
    case P::ghTopLeft:
        e.left = p.x(), e.top = p.y();
        break;
    case P::ghTopMiddle:
        e.top = p.y();
        break;
    case P::ghTopRight:
        e.right = p.x(), e.top = p.y();
        break;
    case P::ghRightMiddle:
        e.right = p.x();
        break;
    case P::ghBottomRight:
        e.right = p.x(), e.bottom = p.y();
        break;
    case P::ghBottomMiddle:
        e.bottom = p.y();
        break;
    case P::ghBottomLeft:
        e.left = p.x(), e.bottom = p.y();
        break;
    case P::ghLeftMiddle:
        e.left = p.x();
        break;
    }
    e.normalise();
    e.clip(client);
    return QRect(e.left, e.top, e.right - e.left, e.bottom - e.top);
}

// ---------------------------------------------------------------- resizing

void TControlSizer::handleStartDrag(TGrabHandle* handle, QPoint screen)
{
    if (!control_)
        return;
    resizing_ = true;
    emit OnStartSize(this);
    showHandles(false);
    if (control_->parentWidget())
        control_->parentWidget()->update();
    control_->update();
    beginDrag();
    handleDrag(handle, screen);
}

void TControlSizer::handleDrag(TGrabHandle* handle, QPoint screen)
{
    if (!control_ || !resizing_ || !ancestor_)
        return;
    const QRect r = resizedBounds(handle->HandlePosition(), boundsInAncestor(), ancestor_->mapFromGlobal(screen), client_);
    drawOutline(QRect(r.topLeft(), QPoint(r.left() + r.width(), r.top() + r.height())));
}

void TControlSizer::handleEndDrag(TGrabHandle* handle, QPoint screen)
{
    if (!control_ || !resizing_)
        return;
    endOutline();
    if (ancestor_) {
        const QRect r =
            resizedBounds(handle->HandlePosition(), boundsInAncestor(), ancestor_->mapFromGlobal(screen), client_);
        const QPoint shift = boundsInAncestor().topLeft() - control_->pos();
        control_->setGeometry(r.translated(-shift));
    }
    resizing_ = false;
    repositionHandles();
    showHandles(allowResize_);
    emit OnEndSize(this);
}

// ---------------------------------------------------------------- moving

bool TControlSizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        repositionHandles();
        return false;
    case QEvent::ParentChange:
        setControl(nullptr);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        if (!allowMove_ || !isWindowed(control_))
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint at = me->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress)
            return me->button() == Qt::LeftButton ? controlMousePress(at) : true;
        if (event->type() == QEvent::MouseMove)
            return controlMouseMove(at);
        return me->button() == Qt::LeftButton ? controlMouseRelease(at) : true;
    }
    default:
        return false;
    }
}

bool TControlSizer::controlMousePress(const QPoint& at)
{
    if (moving_)
        return true;
    pressPoint_ = at;
    beginDrag();
    moved_ = false;
    moving_ = true;
    showHandles(false);
    if (control_->parentWidget())
        control_->parentWidget()->update();
    control_->update();
    return true;
}

bool TControlSizer::controlMouseMove(const QPoint& at)
{
    if (!moving_)
        return true;
    const QPoint offset = at - pressPoint_;
    if (!moved_ && (std::abs(offset.x()) >= minimumMove_ || std::abs(offset.y()) >= minimumMove_)) {
        moved_ = true;
        emit OnStartMove(this);
    }
    if (moved_ && ancestor_) {
        const QRect b = boundsInAncestor().translated(offset);
        Edges e{b.left(), b.top(), b.left() + b.width() - 1, b.top() + b.height() - 1};
        e.clip(client_);
        drawOutline(e.asEdgeRect());
    }
    return true;
}

bool TControlSizer::controlMouseRelease(const QPoint& at)
{
    if (!moving_)
        return true;
    if (moved_) {
        endOutline();
        // The control lands shifted by the mouse offset, kept inside the
        // client area of its ancestor as far as it fits.
        QPoint target = control_->pos() + (at - pressPoint_);
        if (ancestor_) {
            const QRect b = boundsInAncestor();
            const QPoint shift = b.topLeft() - control_->pos();
            QPoint inAncestor = target + shift;
            inAncestor.setX(std::max(client_.left(), std::min(inAncestor.x(), client_.left() + client_.width() - b.width())));
            inAncestor.setY(std::max(client_.top(), std::min(inAncestor.y(), client_.top() + client_.height() - b.height())));
            target = inAncestor - shift;
        }
        control_->move(target);
        repositionHandles();
        emit OnEndMove(this);
    }
    showHandles(allowResize_);
    moving_ = false;
    moved_ = false;
    pressPoint_ = {-1, -1};
    return true;
}
