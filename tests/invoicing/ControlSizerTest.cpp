#include "invoicing/designer/TControlSizer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

using P = TGrabHandlePosition;

// A mouse event as the window system delivers it to `w`, at `local` in w's coordinates.
void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A parent window 400 × 300 with a button (windowed) and a label (drawn on its parent).
class ControlSizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = std::make_unique<QWidget>();
        parent->resize(400, 300);
        button = new QPushButton(parent.get());
        button->setGeometry(50, 40, 100, 30);
        label = new QLabel(QStringLiteral("lblMusteriAdi"), parent.get());
        label->setGeometry(200, 100, 120, 20);
        parent->show();
        sizer = std::make_unique<TControlSizer>();
    }

    // The handle's centre in the parent's coordinates.
    QPoint centreOf(P position) const
    {
        const TGrabHandle* h = sizer->handle(position);
        return h->pos() + QPoint(TGrabHandle::Size / 2, TGrabHandle::Size / 2);
    }
    // Drags a handle from its centre to `to` (parent coordinates) and releases it there.
    void dragHandle(P position, QPoint to)
    {
        TGrabHandle* h = sizer->handle(position);
        const QPoint centre(TGrabHandle::Size / 2, TGrabHandle::Size / 2);
        mouse(h, QEvent::MouseButtonPress, centre);
        mouse(h, QEvent::MouseMove, h->mapFrom(parent.get(), to));
        mouse(h, QEvent::MouseButtonRelease, h->mapFrom(parent.get(), to));
    }
    int shownHandles() const
    {
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n += sizer->handle(P(i))->isVisible() ? 1 : 0;
        return n;
    }

    std::unique_ptr<QWidget> parent;
    QPushButton* button = nullptr;
    QLabel* label = nullptr;
    std::unique_ptr<TControlSizer> sizer;
};

TEST_F(ControlSizerTest, AttachingPutsEightHandlesOnTheBoundsWithTheirCursors)
{
    sizer->setControl(label); // L 200, T 100, W 120, H 20
    struct Case
    {
        P position;
        QPoint centre;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {P::ghTopLeft, {200, 100}, Qt::SizeFDiagCursor},     {P::ghTopMiddle, {260, 100}, Qt::SizeVerCursor},
        {P::ghTopRight, {320, 100}, Qt::SizeBDiagCursor},    {P::ghRightMiddle, {320, 110}, Qt::SizeHorCursor},
        {P::ghBottomRight, {320, 120}, Qt::SizeFDiagCursor}, {P::ghBottomMiddle, {260, 120}, Qt::SizeVerCursor},
        {P::ghBottomLeft, {200, 120}, Qt::SizeBDiagCursor},  {P::ghLeftMiddle, {200, 110}, Qt::SizeHorCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        const TGrabHandle* h = sizer->handle(c.position);
        EXPECT_EQ(h->parentWidget(), parent.get());
        EXPECT_EQ(h->Control(), label);
        EXPECT_EQ(h->HandlePosition(), c.position);
        EXPECT_EQ(h->geometry(), QRect(c.centre - QPoint(2, 2), QSize(5, 5)));
        EXPECT_EQ(h->cursor().shape(), c.cursor);
        EXPECT_TRUE(h->isVisible());
    }
}

TEST_F(ControlSizerTest, HandlesFollowTheControlAndDisappearWhenItGoes)
{
    sizer->setControl(label);
    label->move(10, 20);
    EXPECT_EQ(centreOf(P::ghBottomRight), QPoint(130, 40));

    sizer->setAllowResize(false);
    EXPECT_EQ(shownHandles(), 0);
    sizer->setAllowResize(true);
    EXPECT_EQ(shownHandles(), 8);

    sizer->setControl(nullptr);
    EXPECT_EQ(shownHandles(), 0);
    EXPECT_EQ(sizer->Control(), nullptr);

    sizer->setControl(button);
    delete button;
    EXPECT_EQ(sizer->Control(), nullptr);
    EXPECT_EQ(shownHandles(), 0);
    EXPECT_EQ(sizer->handle(P::ghTopLeft)->Control(), nullptr);
}

TEST_F(ControlSizerTest, AControlTakenFromItsParentIsDetached)
{
    sizer->setControl(label);
    QWidget other;
    label->setParent(&other);
    EXPECT_EQ(sizer->Control(), nullptr);
    EXPECT_EQ(shownHandles(), 0);
}

TEST_F(ControlSizerTest, ResizeRulesMoveTheHandlesEdgesNormaliseAndClip)
{
    const QRect bounds(50, 40, 100, 30); // edges 50, 40, 150, 70
    const QRect client(0, 0, 400, 300);
    struct Case
    {
        P handle;
        QPoint to;
        QRect result;
    };
    const Case cases[] = {
        {P::ghTopLeft, {30, 20}, {30, 20, 120, 50}},
        {P::ghTopMiddle, {999, 10}, {50, 10, 100, 60}},
        {P::ghTopRight, {200, 30}, {50, 30, 150, 40}},
        {P::ghRightMiddle, {180, -50}, {50, 40, 130, 30}},
        {P::ghBottomRight, {160, 90}, {50, 40, 110, 50}},
        {P::ghBottomMiddle, {0, 100}, {50, 40, 100, 60}},
        {P::ghBottomLeft, {60, 75}, {60, 40, 90, 35}},
        {P::ghLeftMiddle, {70, 0}, {70, 40, 80, 30}},
        // past the opposite corner: the rectangle flips instead of going negative
        {P::ghTopLeft, {170, 100}, {150, 70, 20, 30}},
        {P::ghLeftMiddle, {160, 0}, {150, 40, 10, 30}},
        {P::ghBottomMiddle, {0, 10}, {50, 10, 100, 30}},
        // nothing beyond the client area
        {P::ghTopLeft, {-40, -25}, {0, 0, 150, 70}},
        {P::ghBottomRight, {450, 320}, {50, 40, 350, 260}},
        {P::ghRightMiddle, {-10, 0}, {0, 40, 50, 30}},
        // no minimum size
        {P::ghRightMiddle, {50, 0}, {50, 40, 0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.handle) << " to " << c.to.x() << "," << c.to.y());
        EXPECT_EQ(TControlSizer::resizedBounds(c.handle, bounds, c.to, client), c.result);
    }
}

TEST_F(ControlSizerTest, DraggingAHandleShowsAnOutlineAndAppliesTheBoundsOnRelease)
{
    sizer->setControl(label); // 200, 100, 120 × 20
    QSignalSpy started(sizer.get(), &TControlSizer::OnStartSize);
    QSignalSpy ended(sizer.get(), &TControlSizer::OnEndSize);
    TGrabHandle* h = sizer->handle(P::ghBottomRight);
    const QPoint centre(2, 2);

    mouse(h, QEvent::MouseButtonPress, centre);
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(h->Captured());
    EXPECT_TRUE(sizer->isResizing());
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(sizer->handle(P(i))->wantsVisible()) << "the handles hide during the drag";

    mouse(h, QEvent::MouseMove, h->mapFrom(parent.get(), QPoint(500, 130)));
    EXPECT_EQ(sizer->lastOutline(), QRect(QPoint(200, 100), QPoint(400, 130))) << "clipped to the parent's right edge";
    EXPECT_EQ(label->geometry(), QRect(200, 100, 120, 20)) << "nothing moves before the release";

    mouse(h, QEvent::MouseButtonRelease, h->mapFrom(parent.get(), QPoint(150, 80)));
    EXPECT_EQ(label->geometry(), QRect(150, 80, 50, 20)) << "dragged past the top-left: flipped";
    EXPECT_EQ(sizer->lastOutline(), QRect(QPoint(-1, -1), QPoint(-1, -1)));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(sizer->isResizing());
    EXPECT_EQ(shownHandles(), 8);
    EXPECT_EQ(centreOf(P::ghBottomRight), QPoint(200, 100));
}

TEST_F(ControlSizerTest, AttachingTheAttachedControlAgainChangesNothing)
{
    sizer->setControl(label);
    TGrabHandle* h = sizer->handle(P::ghTopLeft);
    mouse(h, QEvent::MouseButtonPress, {2, 2});
    mouse(h, QEvent::MouseMove, h->mapFrom(parent.get(), QPoint(190, 90)));
    const QRect outline = sizer->lastOutline();

    sizer->setControl(label);
    EXPECT_TRUE(sizer->isResizing());
    EXPECT_EQ(sizer->lastOutline(), outline);
    EXPECT_EQ(shownHandles(), 1) << "only the handle being dragged stays (unpainted)";

    mouse(h, QEvent::MouseButtonRelease, h->mapFrom(parent.get(), QPoint(190, 90)));
    EXPECT_EQ(label->geometry(), QRect(190, 90, 130, 30));
}

struct MoveCase
{
    const char* what;
    QPoint press, release;
    int minimumMove;
    QPoint landsAt;
    int moveEvents; // start and end each
};

TEST_F(ControlSizerTest, AWindowedControlMovesOnlyPastTheMinimumMove)
{
    const MoveCase cases[] = {
        {"two pixels both ways", {10, 10}, {12, 12}, 3, {50, 40}, 0},
        {"three pixels across", {10, 10}, {13, 10}, 3, {53, 40}, 1},
        {"three pixels down", {10, 10}, {10, 7}, 3, {50, 37}, 1},
        {"a larger threshold", {10, 10}, {15, 15}, 6, {50, 40}, 0},
        {"far right and down: kept inside", {10, 10}, {600, 500}, 3, {300, 270}, 1},
        {"far up and left: kept inside", {10, 10}, {-200, -200}, 3, {0, 0}, 1},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        button->move(50, 40);
        sizer->setControl(nullptr);
        sizer->setControl(button);
        sizer->setMinimumMove(c.minimumMove);
        QSignalSpy started(sizer.get(), &TControlSizer::OnStartMove);
        QSignalSpy ended(sizer.get(), &TControlSizer::OnEndMove);

        mouse(button, QEvent::MouseButtonPress, c.press);
        EXPECT_TRUE(sizer->isMoving());
        EXPECT_EQ(shownHandles(), 0);
        mouse(button, QEvent::MouseMove, c.release);
        EXPECT_EQ(started.count(), c.moveEvents);
        if (c.moveEvents) {
            const QRect outline = sizer->lastOutline();
            EXPECT_GE(outline.left(), 0);
            EXPECT_GE(outline.top(), 0);
            EXPECT_LE(outline.right(), 400);
            EXPECT_LE(outline.bottom(), 300);
        } else {
            EXPECT_EQ(sizer->lastOutline(), QRect(QPoint(-1, -1), QPoint(-1, -1)));
        }
        mouse(button, QEvent::MouseButtonRelease, c.release);

        EXPECT_EQ(button->pos(), c.landsAt);
        EXPECT_EQ(ended.count(), c.moveEvents);
        EXPECT_FALSE(sizer->isMoving());
        EXPECT_EQ(shownHandles(), 8);
        EXPECT_EQ(sizer->lastOutline(), QRect(QPoint(-1, -1), QPoint(-1, -1)));
    }
}

TEST_F(ControlSizerTest, TheOutlineOfAMoveIsTheShiftedBounds)
{
    sizer->setControl(button); // 50, 40, 100 × 30
    mouse(button, QEvent::MouseButtonPress, {10, 10});
    mouse(button, QEvent::MouseMove, {30, 15});
    EXPECT_EQ(sizer->lastOutline(), QRect(QPoint(70, 45), QPoint(169, 74)));
    mouse(button, QEvent::MouseButtonRelease, {30, 15});
}

TEST_F(ControlSizerTest, ControlsThatDoNotMoveThroughTheSizer)
{
    struct Case
    {
        const char* what;
        bool useLabel;
        bool allowMove;
    };
    const Case cases[] = {{"a label is drawn on its parent", true, true}, {"moving is off", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* control = c.useLabel ? static_cast<QWidget*>(label) : button;
        const QPoint before = control->pos();
        sizer->setControl(control);
        sizer->setAllowMove(c.allowMove);
        QSignalSpy started(sizer.get(), &TControlSizer::OnStartMove);
        mouse(control, QEvent::MouseButtonPress, {5, 5});
        mouse(control, QEvent::MouseMove, {60, 60});
        mouse(control, QEvent::MouseButtonRelease, {60, 60});
        EXPECT_EQ(control->pos(), before);
        EXPECT_EQ(started.count(), 0);
        EXPECT_FALSE(sizer->isMoving());
        sizer->setAllowMove(true);
    }
}

TEST_F(ControlSizerTest, HandlesLiveInTheNearestWindowedAncestor)
{
    auto* panel = new QWidget(parent.get());
    panel->setGeometry(20, 20, 300, 200);
    auto* inner = new QLabel(panel);
    inner->setGeometry(10, 10, 50, 20);
    sizer->setControl(inner);
    EXPECT_EQ(sizer->handle(P::ghTopLeft)->parentWidget(), panel);
    EXPECT_EQ(centreOf(P::ghTopLeft), QPoint(10, 10));
    EXPECT_EQ(TGrabHandle::windowedAncestor(nullptr), nullptr);
}

} // namespace
