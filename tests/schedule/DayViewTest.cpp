#include "ScheduleTestSupport.h"

#include "schedule/component/DayView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

const QString personnel = QStringLiteral("PERSONNEL");
const QDate monday(2025, 5, 5);

class DayViewTest : public ::testing::Test
{
protected:
    DayViewTest()
    {
        manager.onLoadBatch = [this](QDate first, QDate last) { batches.append({first, last}); };
        view.resize(600, 400);
        view.setTemplate(personnel, monday, monday);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QPoint cellCentre(int col, QTime time)
    {
        view.scrollToTime(time.addSecs(-3600));
        return view.cellRect(col, view.rowOfTime(time)).center();
    }

    ScheduleManager manager;
    DayView view{manager};
    QList<QPair<QDate, QDate>> batches;
};

TEST_F(DayViewTest, DoubleClickOnAnEmptyCellSelectsItsRowAndSignals)
{
    struct Case
    {
        int granularity;
        QTime cell;
        QDateTime start;
        QDateTime end;
    };
    const Case cases[] = {
        {30, QTime(14, 0), QDateTime(monday, QTime(14, 0)), QDateTime(monday, QTime(14, 30))},
        {30, QTime(14, 20), QDateTime(monday, QTime(14, 0)), QDateTime(monday, QTime(14, 30))},
        {60, QTime(14, 0), QDateTime(monday, QTime(14, 0)), QDateTime(monday, QTime(15, 0))},
        {15, QTime(23, 45), QDateTime(monday, QTime(23, 45)), QDateTime(monday.addDays(1), QTime(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.granularity);
        view.setGranularity(c.granularity);
        QSignalSpy doubleClicks(&view, &DayView::doubleClicked);
        QTest::mouseDClick(&view, Qt::LeftButton, {}, cellCentre(0, c.cell));
        EXPECT_EQ(doubleClicks.size(), 1);
        ASSERT_TRUE(view.hasValidSelection());
        EXPECT_EQ(view.selectionStart(), c.start);
        EXPECT_EQ(view.selectionEnd(), c.end);
        EXPECT_EQ(view.selectedAppointment(), nullptr);
    }
    EXPECT_EQ(view.granularity(), 15);
}

TEST_F(DayViewTest, DefaultsAreHalfHourRowsAndPrimeTimeFromEightToFive)
{
    EXPECT_EQ(view.granularity(), 30);
    EXPECT_EQ(view.rowCount(), 48);
    const QTime rows[] = {QTime(7, 30), QTime(8, 0), QTime(16, 30), QTime(17, 0)};
    const bool prime[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view.isPrimeTime(view.rowOfTime(rows[i])), prime[i]) << rows[i].toString().toStdString();
}

TEST_F(DayViewTest, DragSelectsOverColumnsAndRowsAndShiftClickExtends)
{
    view.setTemplate(personnel, monday, monday.addDays(2));
    ASSERT_EQ(view.columnCount(), 3);
    view.scrollToTime(QTime(8, 0));
    const QPoint from = view.cellRect(0, view.rowOfTime(QTime(9, 0))).center();
    const QPoint to = view.cellRect(2, view.rowOfTime(QTime(10, 0))).center();
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);

    EXPECT_EQ(view.selStartColumn(), 0);
    EXPECT_EQ(view.selEndColumn(), 2);
    EXPECT_EQ(view.selectionStart(), QDateTime(monday, QTime(9, 0)));
    EXPECT_EQ(view.selectionEnd(), QDateTime(monday.addDays(2), QTime(10, 30)));

    QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(1, view.rowOfTime(QTime(11, 0))).center());
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, view.cellRect(0, view.rowOfTime(QTime(10, 0))).center());
    EXPECT_EQ(view.selectionStart(), QDateTime(monday, QTime(10, 0)));
    EXPECT_EQ(view.selectionEnd(), QDateTime(monday.addDays(1), QTime(11, 30)));
}

TEST_F(DayViewTest, ClickOnAnAppointmentSelectsItAndOnlyTheTemplatesNameIsShown)
{
    const AppointmentPtr mine = addEntry(manager, QStringLiteral("mine"), personnel, QDateTime(monday, QTime(10, 0)),
                                         QDateTime(monday, QTime(11, 0)), QStringLiteral("Müşteri görüşmesi"));
    const AppointmentPtr other = addEntry(manager, QStringLiteral("other"), QStringLiteral("TRANSLATORS"),
                                          QDateTime(monday, QTime(10, 0)), QDateTime(monday, QTime(11, 0)));
    view.scrollToTime(QTime(9, 0));
    const QRect rect = view.appointmentRect(mine, 0);
    ASSERT_FALSE(rect.isEmpty());
    EXPECT_TRUE(view.appointmentRect(other, 0).isEmpty());

    QSignalSpy doubleClicks(&view, &DayView::doubleClicked);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(view.selectedAppointment(), mine);
    EXPECT_EQ(doubleClicks.size(), 1);
    EXPECT_TRUE(view.hasValidSelection());

    QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(0, view.rowOfTime(QTime(12, 0))).center());
    EXPECT_EQ(view.selectedAppointment(), nullptr);
}

TEST_F(DayViewTest, SelectedAppointmentFollowsARefreshAndGoesWithADelete)
{
    const AppointmentPtr first = addEntry(manager, QStringLiteral("A"), personnel, QDateTime(monday, QTime(10, 0)),
                                          QDateTime(monday, QTime(11, 0)));
    manager.onRefreshAppt = [this](Appointment& appt) {
        appt.clearSchedules();
        addEntry(manager, QStringLiteral("A"), personnel, QDateTime(monday, QTime(10, 0)),
                 QDateTime(monday, QTime(11, 0)), QStringLiteral("yeniden yüklendi"));
    };
    view.scrollToTime(QTime(9, 0));
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.appointmentRect(first, 0).center());
    ASSERT_EQ(view.selectedAppointment(), first);

    manager.refreshAll();
    const AppointmentPtr reloaded = view.selectedAppointment();
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(reloaded->description(), QStringLiteral("yeniden yüklendi"));

    manager.deleteAppointment(reloaded);
    EXPECT_EQ(view.selectedAppointment(), nullptr);
}

TEST_F(DayViewTest, OverlappingAppointmentsShareTheColumn)
{
    const AppointmentPtr a = addEntry(manager, QStringLiteral("a"), personnel, QDateTime(monday, QTime(10, 0)),
                                      QDateTime(monday, QTime(11, 0)));
    const AppointmentPtr b = addEntry(manager, QStringLiteral("b"), personnel, QDateTime(monday, QTime(10, 30)),
                                      QDateTime(monday, QTime(11, 30)));
    view.scrollToTime(QTime(9, 0));
    const QRect ra = view.appointmentRect(a, 0);
    const QRect rb = view.appointmentRect(b, 0);
    EXPECT_FALSE(ra.intersects(rb));
    EXPECT_LT(ra.top(), rb.top());
    QTest::mouseClick(&view, Qt::LeftButton, {}, rb.center());
    EXPECT_EQ(view.selectedAppointment(), b);
}

TEST_F(DayViewTest, QuarterHourEntriesAreTallEnoughForTheirTextAndDoNotOverlap)
{
    const AppointmentPtr a = addEntry(manager, QStringLiteral("a"), personnel, QDateTime(monday, QTime(13, 0)),
                                      QDateTime(monday, QTime(13, 15)), QStringLiteral("Müşteri toplantısı"));
    const AppointmentPtr b = addEntry(manager, QStringLiteral("b"), personnel, QDateTime(monday, QTime(13, 15)),
                                      QDateTime(monday, QTime(13, 30)), QStringLiteral("Teklif teslimi"));
    view.scrollToTime(QTime(12, 0));
    const QRect ra = view.appointmentRect(a, 0);
    const QRect rb = view.appointmentRect(b, 0);
    // The text is drawn inside the box, 2 px from its edges.
    EXPECT_GE(ra.height(), view.fontMetrics().height() + 4);
    EXPECT_GE(rb.height(), view.fontMetrics().height() + 4);
    EXPECT_FALSE(ra.intersects(rb));
}

TEST_F(DayViewTest, NextAndPreviousDateMoveByOneDayAfterAnnouncingIt)
{
    view.setTemplate(personnel, monday, monday.addDays(1));
    QList<QPair<QDate, QDate>> announced; // (new date, date still shown)
    QObject::connect(&view, &DayView::dateChanging,
                     [&](QDate next) { announced.append({next, view.templateStartDate()}); });
    view.nextDate();
    EXPECT_EQ(view.templateStartDate(), monday.addDays(1));
    EXPECT_EQ(view.templateEndDate(), monday.addDays(2));
    view.prevDate();
    view.prevDate();
    EXPECT_EQ(view.templateStartDate(), monday.addDays(-1));
    EXPECT_EQ(view.templateEndDate(), monday);
    EXPECT_EQ(announced, (QList<QPair<QDate, QDate>>{{monday.addDays(1), monday},
                                                     {monday, monday.addDays(1)},
                                                     {monday.addDays(-1), monday}}));
}

TEST_F(DayViewTest, AsksTheManagerForNewDaysOnly)
{
    view.nextDate();
    view.prevDate();
    view.prevDate();
    view.refresh();
    EXPECT_EQ(batches, (QList<QPair<QDate, QDate>>{{monday, monday},
                                                   {monday.addDays(1), monday.addDays(1)},
                                                   {monday.addDays(-1), monday.addDays(-1)}}));
}

TEST_F(DayViewTest, ScrollToTimePutsItsRowOnTop)
{
    view.scrollToTime(QTime(0, 0));
    const int gridTop = view.cellRect(0, 0).top();
    view.scrollToTime(QTime(14, 10));
    EXPECT_EQ(view.topTime(), QTime(14, 0));
    EXPECT_EQ(view.cellRect(0, view.rowOfTime(QTime(14, 0))).top(), gridTop);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.cellRect(0, 0).center().x(), gridTop + 2));
    EXPECT_EQ(view.selectionStart(), QDateTime(monday, QTime(14, 0)));
}

} // namespace
