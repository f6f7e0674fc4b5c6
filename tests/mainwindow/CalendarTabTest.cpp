// The calendar tab of the running window: its date navigation, the week and
// month views' double-click, and calendar entries made from records' dates.

#include "MainWindowFixture.h"

#include "common/ConstantsUnt.h"
#include "db/fb/Statement.h"
#include "schedule/component/DayView.h"
#include "schedule/component/MonthView.h"
#include "schedule/component/ScheduleAlarm.h"
#include "schedule/office/AppointmentWizard.h"
#include "schedule/office/OfficeCalendar.h"
#include "support/ScriptedUser.h"
#include "widgets/DBEdit.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CalendarTab : public MainWindowTest
{
protected:
    QVariant scalar(const QString& sql)
    {
        Statement st(dm().IB_TRVOXA, sql);
        st.execute();
        return st.next() ? st.value(0).toVariant() : QVariant();
    }
};

TEST_F(CalendarTab, DateNavigationReadsPickerTodayPreviousNext)
{
    showActive();
    frm->showSheets(QStringLiteral("TabSheetMainScheduleForTranslatorsandPersonnel"),
                    QStringLiteral("JvPageControlScheduleForTranslatorsAndPersonnel"),
                    QStringLiteral("TabSheetSchedulesSchedulesForPersonnel"));
    QTest::qWait(20);
    const QList<QWidget*> order = {frm->DTPForSchedules, frm->btnToday, frm->btnPrevDate, frm->btnNextDate};
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->x(), order[i]->x()) << order[i]->objectName().toStdString();
    EXPECT_EQ(frm->btnPrevDate->text(), QStringLiteral("Önceki Tarih"));
    EXPECT_EQ(frm->btnNextDate->text(), QStringLiteral("Sonraki Tarih"));
    EXPECT_EQ(frm->DTPForSchedules->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(frm->JvTFMonthsForPersonnel->monthTitle(), QStringLiteral("Mart 2026"));
}

TEST_F(CalendarTab, MonthViewDoubleClickOpensTheEditorOnThatDay)
{
    const QDate day(2026, 3, 20);
    frm->JvTFMonthsForPersonnel->selectDate(day);
    ScriptedUser user;
    user.expectDialog<AppointmentWizard>([&](AppointmentWizard& w) {
        EXPECT_EQ(w.start(), QDateTime(day, QTime(9, 0)));
        EXPECT_EQ(w.end(), QDateTime(day, QTime(9, 15)));
        EXPECT_FALSE(frm->officeCalendar()->alarm().isEnabled());
        w.cancel();
        return w.result();
    });
    emit frm->JvTFMonthsForPersonnel->doubleClicked();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(frm->officeCalendar()->alarm().isEnabled());
    EXPECT_EQ(frm->JvTFDaysForPersonnel->templateStartDate(), day);
}

// A date entered on a record, answered Yes, becomes a calendar entry.
TEST_F(CalendarTab, RecordDatesBecomeCalendarEntries)
{
    Statement(dm().IB_TRVOXA, QStringLiteral("INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, "
                                             "CONT_BID_DATE, CONT_PRICE_QUO, CONT_AWARDED) "
                                             "VALUES (1, 1, 'Belediye', '2026-04-01', 1000, 0)"))
        .execute();
    dm().IB_TRVOXA.commitRetaining();
    dm().reopen(Datasets::IBDataSetContracts);
    Dataset& users = ds(Datasets::IBDataSetUsers);
    if (!users.active())
        users.open();
    ASSERT_TRUE(users.locate(QStringLiteral("USER_ID"), 1));

    struct Case
    {
        const char* mainTab;
        const char* pageControl;
        const char* sheet;
        DatasetName dataset;
        const char* column;
        QDate date;
        QString question;
        const char* stored; // the query of the stored date and person
        qint64 person;
    };
    const Case cases[] = {
        {"TabSheetMainContract", "JvPageControlContracts", "TabSheetContractsContracts", Datasets::IBDataSetContracts,
         "CONT_BID_DATE", QDate(2026, 4, 2), K::BidReminderQuestion,
         "SELECT SCHDL_APPT_FROM_DATE, SCHDL_APPT_USER_ID_FR FROM TBL_SCHEDULE_APPT", 1},
        {"TabSheetMainClients", "JvPageControlClients", "TabSheetClientsClients", Datasets::IBDataSetClients,
         "CLI_DOB_OR_ESTB", QDate(1990, 6, 1), K::ClientAnniversaryQuestion,
         "SELECT SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_CLIENT_ID_FR FROM TBL_SCHEDULE_ANNV", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        frm->showSheets(QLatin1String(c.mainTab), QLatin1String(c.pageControl), QLatin1String(c.sheet));
        frm->mainTabChanged();
        Dataset& record = ds(c.dataset);
        record.first();
        record.edit();
        record.setValue(QLatin1String(c.column), c.date);
        ScriptedUser user;
        user.expectMessage(c.question, Answer::Yes);
        user.expectDialog<AppointmentWizard>([&](AppointmentWizard& w) {
            EXPECT_EQ(w.start(), QDateTime(c.date, QTime(9, 0)));
            EXPECT_EQ(w.personKey(), c.person);
            w.EditDescription->setText(QStringLiteral("Kayıttan"));
            w.nextPage();
            w.nextPage();
            w.finish();
            return w.result();
        });
        emit frm->findChild<DBEdit*>(QStringLiteral("DBEdit") + QLatin1String(c.column))->exited();
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        Statement st(dm().IB_TRVOXA, QLatin1String(c.stored));
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.value(0).toVariant().toDate(), c.date);
        EXPECT_EQ(st.value(1).toVariant().toLongLong(), c.person);
    }
    EXPECT_TRUE(frm->officeCalendar()->alarm().isEnabled());
}

} // namespace
