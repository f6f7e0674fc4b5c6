#pragma once

#include "invoicing/designer/TGrabHandle.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <array>

class OutlineOverlay;

// Lets the user resize one on-screen control at run time, as a form designer
// does, and move it when it has a window of its own. Eight grab handles
// surround the attached control; dragging one shows the outline of the new
// bounds, clipped to the client area of the control's windowed ancestor, and
// applies them on release (dragging past the opposite edge flips the control
// instead of giving it a negative size; no minimum size is kept). Pressing on
// a windowed control and dragging it at least MinimumMove pixels moves it the
// same way. The sizer watches the attached control through an event filter:
// it takes the control's mouse events only while AllowMove holds, and follows
// its moves and resizes with the handles.
class TControlSizer : public QObject
{
    Q_OBJECT
public:
    explicit TControlSizer(QObject* owner = nullptr);
    ~TControlSizer() override;

    QWidget* Control() const { return control_; }
    // Attaches `control` (nullptr detaches). Attaching the control that is
    // already attached changes nothing.
    void setControl(QWidget* control);

    bool AllowMove() const { return allowMove_; }
    void setAllowMove(bool allow);
    bool AllowResize() const { return allowResize_; }
    void setAllowResize(bool allow);
    int MinimumMove() const { return minimumMove_; }
    // Values below one count as one.
    void setMinimumMove(int pixels);

    // The handles in the order of TGrabHandlePosition.
    TGrabHandle* handle(TGrabHandlePosition position) const { return handles_[static_cast<size_t>(position)]; }

    // Whether a control is a windowed control (one the sizer may move): every
    // widget except a label, which stands for a control drawn on its parent.
    static bool isWindowed(const QWidget* widget);

    // The outline on screen, in the windowed ancestor's coordinates (left,
    // top, right, bottom); (-1, -1, -1, -1) when none is drawn.
    QRect lastOutline() const;
    bool isMoving() const { return moving_; }
    bool isResizing() const { return resizing_; }

    // The bounds a handle drag gives: `bounds` (left, top, width, height) with
    // the edges the handle moves put at `point`, normalised and clipped to `client`.
    static QRect resizedBounds(TGrabHandlePosition handle, const QRect& bounds, const QPoint& point,
                               const QRect& client);

signals:
    void OnStartMove(TControlSizer* sender);
    void OnEndMove(TControlSizer* sender);
    void OnStartSize(TControlSizer* sender);
    void OnEndSize(TControlSizer* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class F>
    void forEachHandle(F f) const
    {
        for (const auto& h : handles_)
            if (h)
                f(h.data());
    }
    void showHandles(bool show);
    void repositionHandles();
    void detachFromControl();
    void beginDrag();
    void drawOutline(const QRect& edges);
    void endOutline();
    QRect boundsInAncestor() const;

    void handleStartDrag(TGrabHandle* handle, QPoint screen);
    void handleDrag(TGrabHandle* handle, QPoint screen);
    void handleEndDrag(TGrabHandle* handle, QPoint screen);

    bool controlMousePress(const QPoint& at);
    bool controlMouseMove(const QPoint& at);
    bool controlMouseRelease(const QPoint& at);

    QPointer<QWidget> control_;
    bool allowMove_ = true;
    bool allowResize_ = true;
    int minimumMove_ = 3;
    bool destroying_ = false;

    // Handles live in the control's ancestor and may be destroyed with it.
    std::array<QPointer<TGrabHandle>, 8> handles_{};
    QPoint pressPoint_{-1, -1};
    bool moving_ = false;
    bool moved_ = false;
    bool resizing_ = false;
    QPointer<QWidget> ancestor_;
    QRect client_;
    QPointer<OutlineOverlay> outline_;
};
