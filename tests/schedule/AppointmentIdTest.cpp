#include "ScheduleTestSupport.h"

#include "schedule/component/AppointmentIdGenerator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

TEST(AppointmentId, DayNumberCountsDaysSinceTheLastDayOf1899)
{
    struct Case
    {
        QDateTime moment;
        double expected;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2024, 1, 1), QTime(12, 0)), 45292.5},
        {QDateTime(QDate(2024, 1, 1), QTime(6, 0)), 45292.25},
        {QDateTime(QDate(2025, 5, 5), QTime(18, 0)), 45782.75},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AppointmentIdGenerator::dayNumber(c.moment), c.expected) << c.moment.toString().toStdString();
}

TEST(AppointmentId, NumberFollowsTheLocaleWithoutGroupSeparators)
{
    const QDateTime noon(QDate(2024, 1, 1), QTime(12, 0));
    EXPECT_EQ(AppointmentIdGenerator::numberText(noon, QLocale::c()), QStringLiteral("45292.5"));
    EXPECT_EQ(AppointmentIdGenerator::numberText(noon, QLocale(QLocale::Turkish, QLocale::Turkey)),
              QStringLiteral("45292,5"));
    EXPECT_EQ(AppointmentIdGenerator::numberText(noon, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("45292.5"));
    const QDateTime odd(QDate(2024, 1, 1), QTime(13, 17, 41, 123));
    const QString text = AppointmentIdGenerator::numberText(odd, QLocale::c());
    EXPECT_NEAR(text.toDouble(), AppointmentIdGenerator::dayNumber(odd), 1e-9);
}

TEST(AppointmentId, IsTheNowNumberFollowedByFiveLettersAToY)
{
    ManualClock clock(QDateTime(QDate(2024, 1, 1), QTime(13, 17, 41, 123)));
    AppointmentIdGenerator ids;
    const QString prefix = AppointmentIdGenerator::numberText(clock.now, QLocale());
    const QRegularExpression letters(QStringLiteral("^[A-Y]{5}$"));
    for (int i = 0; i < 200; ++i) {
        const QString id = ids.next();
        ASSERT_TRUE(id.startsWith(prefix)) << id.toStdString();
        EXPECT_TRUE(letters.match(id.mid(prefix.size())).hasMatch()) << id.toStdString();
        EXPECT_LE(id.size(), AppointmentIdGenerator::MaxLength);
    }
}

TEST(AppointmentId, ManagerNeverRepeatsAnIdentifierEvenWithinOneMillisecond)
{
    ManualClock clock(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    ScheduleManager manager;
    QSet<QString> seen;
    for (int i = 0; i < 100000; ++i) {
        const AppointmentPtr appt = manager.newAppointment();
        ASSERT_FALSE(seen.contains(appt->id())) << "repeated after " << i << " creations";
        seen.insert(appt->id());
    }
    EXPECT_EQ(manager.count(), 100000);
}

TEST(AppointmentId, GeneratorAloneNeverRepeatsWithinOneMillisecond)
{
    ManualClock clock(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    AppointmentIdGenerator ids;
    QSet<QString> seen;
    for (int i = 0; i < 100000; ++i)
        seen.insert(ids.next());
    EXPECT_EQ(seen.size(), 100000);
}

} // namespace
