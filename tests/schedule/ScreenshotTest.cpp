#include "ScheduleTestSupport.h"

#include "schedule/component/DayView.h"
#include "schedule/component/MonthView.h"
#include "schedule/component/WeekView.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Draws the three views with a few entries, the way the calendar tab shows
// them. The pictures go to $VOXA_SCREENSHOT_DIR when it is set (the
// documentation's docs/screenshots), else to a temporary folder.
class ScheduleScreenshots : public ::testing::Test
{
protected:
    ScheduleScreenshots()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        manager.onPostAppt = [](Appointment&) {};
    }
    ~ScheduleScreenshots() override { QLocale::setDefault(QLocale::system()); }

    AppointmentPtr entry(const QString& id, QDate date, QTime from, QTime to, const QString& text, bool alarm)
    {
        AppointmentPtr appt = addEntry(manager, id, personnel, QDateTime(date, from), QDateTime(date, to), text);
        appt->setAlarmEnabled(alarm);
        appt->setAlarmAdvance(15);
        return appt;
    }

    QString save(QWidget& view, const QString& name)
    {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        const QString folder = TestEnv::screenshotFolder(temp.path());
        const QString path = folder + QStringLiteral("/schedule-") + name + QStringLiteral(".png");
        EXPECT_TRUE(view.grab().save(path)) << path.toStdString();
        return path;
    }

    const QString personnel = QStringLiteral("PERSONNEL");
    const QDate monday{2025, 5, 5};
    ManualClock clock{QDateTime(QDate(2025, 5, 5), QTime(11, 0))};
    QTemporaryDir temp;
    ScheduleManager manager;
};

TEST_F(ScheduleScreenshots, DayWeekAndMonthViews)
{
    const AppointmentPtr notary =
        entry(QStringLiteral("n"), monday, QTime(9, 0), QTime(10, 0), QStringLiteral("Noter onayı – Ayşe Yılmaz"), true);
    entry(QStringLiteral("m"), monday, QTime(10, 30), QTime(11, 30),
          QStringLiteral("Müşteri görüşmesi: Anadolu Lojistik"), false);
    entry(QStringLiteral("f"), monday, QTime(11, 0), QTime(11, 45), QStringLiteral("Fatura kontrolü"), true);
    const AppointmentPtr tender = entry(QStringLiteral("t"), monday, QTime(14, 0), QTime(15, 30),
                                        QStringLiteral("İhale teklifi hazırlığı"), true);
    tender->addSchedule(QStringLiteral("TRANSLATORS"));
    entry(QStringLiteral("d"), monday, QTime(16, 30), QTime(17, 0), QStringLiteral("Tercüme teslimi (Almanca)"), false);
    entry(QStringLiteral("w1"), monday.addDays(2), QTime(9, 30), QTime(10, 0), QStringLiteral("Yeminli tercüman toplantısı"), true);
    entry(QStringLiteral("w2"), monday.addDays(3), QTime(13, 0), QTime(14, 0), QStringLiteral("Muhasebe"), false);
    entry(QStringLiteral("w3"), monday.addDays(4), QTime(15, 0), QTime(15, 30), QStringLiteral("Kargo gönderimi"), true);
    entry(QStringLiteral("m1"), QDate(2025, 5, 14), QTime(10, 0), QTime(11, 0), QStringLiteral("Sözleşme imzası"), true);
    entry(QStringLiteral("m2"), QDate(2025, 5, 22), QTime(9, 0), QTime(9, 30), QStringLiteral("Noter"), false);
    entry(QStringLiteral("m3"), QDate(2025, 5, 29), QTime(11, 0), QTime(12, 0), QStringLiteral("Yıllık izin"), false);

    DayView day(manager);
    day.resize(480, 560);
    day.setTemplate(personnel, monday, monday);
    day.scrollToTime(QTime(8, 0));
    day.selectCells(0, day.rowOfTime(QTime(12, 0)), 0, day.rowOfTime(QTime(12, 30)));
    day.setSelectedAppointment(tender);
    const QString dayPath = save(day, QStringLiteral("day"));

    WeekView week(manager);
    week.resize(1000, 300);
    week.setScheduleName(personnel);
    week.setStartDate(monday);
    save(week, QStringLiteral("week"));

    MonthView month(manager);
    month.resize(1000, 640);
    month.setScheduleName(personnel);
    month.setStartDate(monday);
    save(month, QStringLiteral("month"));

    // The saved day picture shows the appointment where the view places it.
    const QImage image(dayPath);
    ASSERT_FALSE(image.isNull());
    const QRect rect = day.appointmentRect(notary, 0);
    EXPECT_EQ(image.pixelColor(rect.right() - 3, rect.bottom() - 3), QColor(221, 235, 255));
    EXPECT_NE(image.pixelColor(rect.right() + 3, rect.bottom() - 3), QColor(221, 235, 255));
}

} // namespace
