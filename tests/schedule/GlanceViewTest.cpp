#include "ScheduleTestSupport.h"

#include "schedule/component/MonthView.h"
#include "schedule/component/WeekView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

const QString personnel = QStringLiteral("PERSONNEL");
const QString translators = QStringLiteral("TRANSLATORS");
const QDate may5(2025, 5, 5);

class GlanceViewTest : public ::testing::Test
{
protected:
    GlanceViewTest()
    {
        manager.onLoadBatch = [this](QDate first, QDate last) { batches.append({first, last}); };
        lunch = addEntry(manager, QStringLiteral("lunch"), personnel, QDateTime(may5, QTime(12, 0)),
                         QDateTime(may5, QTime(13, 0)), QStringLiteral("Öğle yemeği"));
        early = addEntry(manager, QStringLiteral("early"), personnel, QDateTime(may5, QTime(8, 30)),
                         QDateTime(may5, QTime(9, 0)), QStringLiteral("Sabah toplantısı"));
        addEntry(manager, QStringLiteral("translator"), translators, QDateTime(may5, QTime(10, 0)),
                 QDateTime(may5, QTime(11, 0)), QStringLiteral("Tercüme teslimi"));
        addEntry(manager, QStringLiteral("june"), personnel, QDateTime(QDate(2025, 6, 2), QTime(10, 0)),
                 QDateTime(QDate(2025, 6, 2), QTime(11, 0)), QStringLiteral("Haziran"));
    }

    ScheduleManager manager;
    AppointmentPtr lunch;
    AppointmentPtr early;
    QList<QPair<QDate, QDate>> batches;
};

TEST_F(GlanceViewTest, MonthViewListsTheEntriesOfItsScheduleOnly)
{
    MonthView view(manager);
    view.resize(900, 700);
    view.setScheduleName(personnel);
    view.setStartDate(QDate(2025, 5, 20));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    EXPECT_EQ(view.entries(may5), (QList<AppointmentPtr>{early, lunch}));
    EXPECT_EQ(GlanceView::entryText(*early), QStringLiteral("08:30 Sabah toplantısı"));

    QSignalSpy doubleClicks(&view, &GlanceView::doubleClicked);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.lineRect(may5, 1).center());
    EXPECT_EQ(view.selectedAppointment(), lunch);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, view.lineRect(may5, 0).center());
    EXPECT_EQ(view.selectedAppointment(), early);
    EXPECT_EQ(doubleClicks.size(), 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.lineRect(may5, 2).center());
    EXPECT_EQ(view.selectedAppointment(), nullptr) << "the translators' entry is not listed";
    EXPECT_EQ(view.selectedDate(), may5);

    view.setScheduleName(translators);
    ASSERT_EQ(view.entries(may5).size(), 1);
    EXPECT_EQ(view.entries(may5).first()->id(), QStringLiteral("translator"));
}

TEST_F(GlanceViewTest, MonthViewShowsSixWeeksFromTheMondayBeforeTheFirst)
{
    MonthView view(manager);
    view.setScheduleName(personnel);
    view.setStartDate(QDate(2025, 5, 20));
    EXPECT_EQ(view.firstDate(), QDate(2025, 4, 28));
    EXPECT_EQ(view.lastDate(), QDate(2025, 6, 8));
    EXPECT_EQ(view.headerTitles(), (QStringList{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                                               QStringLiteral("Per"), QStringLiteral("Cum"), QStringLiteral("Cmt"),
                                               QStringLiteral("Pz")}));
    EXPECT_EQ(view.entries(QDate(2025, 6, 2)).size(), 1) << "days of the next month show their entries too";
    EXPECT_EQ(batches, (QList<QPair<QDate, QDate>>{{QDate(2025, 4, 28), QDate(2025, 6, 8)}}));
    EXPECT_EQ(view.lineSpacing(), 2);
}

TEST_F(GlanceViewTest, WeekViewShowsMondayToSundayOfTheWeek)
{
    WeekView view(manager);
    view.setScheduleName(personnel);
    struct Case
    {
        QDate date;
        QDate monday;
    };
    const Case cases[] = {{QDate(2025, 5, 8), may5}, {may5, may5}, {QDate(2025, 5, 11), may5},
                          {QDate(2025, 5, 12), QDate(2025, 5, 12)}, {QDate(2025, 1, 1), QDate(2024, 12, 30)}};
    for (const Case& c : cases) {
        view.setStartDate(c.date);
        EXPECT_EQ(view.firstDate(), c.monday) << c.date.toString().toStdString();
        EXPECT_EQ(view.lastDate(), c.monday.addDays(6));
    }
}

TEST_F(GlanceViewTest, DoubleClickOnAnEmptyDaySelectsTheDay)
{
    WeekView view(manager);
    view.resize(900, 300);
    view.setScheduleName(personnel);
    view.setStartDate(may5);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy doubleClicks(&view, &GlanceView::doubleClicked);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, view.cellRect(3).center());
    EXPECT_EQ(doubleClicks.size(), 1);
    EXPECT_EQ(view.selectedDate(), QDate(2025, 5, 8));
    EXPECT_EQ(view.selectedAppointment(), nullptr);
}

// Days and the month are titled in the locale's own way: Turkish dates with
// dots, and the month named above the weekdays.
TEST_F(GlanceViewTest, TitlesFollowTheLocale)
{
    struct Case
    {
        QLocale locale;
        QString monthTitle;
        QString monthDay;
        QString weekDay;
    };
    const Case cases[] = {
        {QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("Mayıs 2025"), QStringLiteral("05.05.2025"),
         QStringLiteral("Pazartesi\n05.05.2025")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("May 2025"), QStringLiteral("05/05/2025"),
         QStringLiteral("Pazartesi\n05/05/2025")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        MonthView month(manager);
        month.setLocale(c.locale);
        month.setStartDate(QDate(2025, 5, 20));
        WeekView week(manager);
        week.setLocale(c.locale);
        EXPECT_EQ(month.monthTitle(), c.monthTitle);
        EXPECT_EQ(month.dayTitle(may5), c.monthDay);
        EXPECT_EQ(week.dayTitle(may5), c.weekDay);
    }
}

} // namespace
