#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

// Where a grab handle sits on the bounds of the control it belongs to, in
// this order: the four corners and the four edge middles, clockwise from
// the top-left corner.
enum class TGrabHandlePosition {
    ghTopLeft,
    ghTopMiddle,
    ghTopRight,
    ghRightMiddle,
    ghBottomRight,
    ghBottomMiddle,
    ghBottomLeft,
    ghLeftMiddle,
};

// One of the eight small black squares a TControlSizer puts around the
// control it sizes. It lives in the nearest ancestor of the control that has
// a window of its own (see TControlSizer::isWindowed) and is centred on its
// point of the control's bounds. It is shown only while it is wished visible
// and a control is attached. Pressing the left button on it captures the
// mouse until the release; the drag signals carry screen points.
class TGrabHandle : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Size = 5;

    explicit TGrabHandle(QWidget* parent = nullptr);

    QWidget* Control() const { return control_; }
    // Attaches the handle to `control` (nullptr detaches): it moves into the
    // control's windowed ancestor and onto its point.
    void setControl(QWidget* control);

    TGrabHandlePosition HandlePosition() const { return position_; }
    // Also sets the cursor and repositions the handle.
    void setHandlePosition(TGrabHandlePosition position);

    // The wish to be visible.
    bool wantsVisible() const { return wantVisible_; }
    void setWantsVisible(bool visible);

    bool Captured() const { return captured_; }

    // Puts the handle on its point of the control's current bounds.
    void reposition();

    // The point of `bounds` a handle at `position` is centred on.
    static QPoint anchorOf(TGrabHandlePosition position, const QRect& bounds);
    static Qt::CursorShape cursorOf(TGrabHandlePosition position);
    // The nearest ancestor of `control` with a window of its own, following
    // the parent chain (and an owner for a control without parent).
    static QWidget* windowedAncestor(const QWidget* control);
    // The control's bounds (left, top, width, height) in `ancestor`'s coordinates.
    static QRect boundsIn(const QWidget* control, const QWidget* ancestor);

signals:
    void OnStartDrag(TGrabHandle* sender, QPoint screenPoint);
    void OnDrag(TGrabHandle* sender, QPoint screenPoint);
    void OnEndDrag(TGrabHandle* sender, QPoint screenPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateShown();

    QPointer<QWidget> control_;
    TGrabHandlePosition position_ = TGrabHandlePosition::ghTopLeft;
    bool wantVisible_ = false;
    bool captured_ = false;
};
