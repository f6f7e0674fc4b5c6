// The calendar sheet "Takvim": three schedules (translators, staff,
// anniversaries), each on its own sheet with a day, a week and a month view,
// and below them the date navigation shared by all three. The office calendar
// behind them keeps the entries in the calendar tables, opens the editors on
// a double-click and rings the alarms; the record screens' date fields reach
// its editors too.

#include "mainwindow/TfrmMain.h"

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "common/RegionalFormats.h"
#include "mainwindow/PageControl.h"
#include "schedule/component/DayView.h"
#include "schedule/component/MonthView.h"
#include "schedule/component/ScheduleManager.h"
#include "schedule/component/ScheduleAlarm.h"
#include "schedule/component/WeekView.h"
#include "schedule/office/OfficeCalendar.h"
#include "shell/ShellContext.h"
#include "widgets/WidgetErrors.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void prepare(DayView* day, WeekView* week, MonthView* month, const QString& scheduleName)
{
    const QDate today = Clock::today();
    day->setTemplate(scheduleName, today, today);
    // The working day at the top.
    day->scrollToTime(day->primeTimeStart());
    week->setScheduleName(scheduleName);
    month->setScheduleName(scheduleName);
    day->refresh();
    week->refresh();
    month->refresh();
}

} // namespace

void TfrmMain::buildCalendar()
{
    JvTFScheduleManagerVOXA = new ScheduleManager(this);
    JvTFScheduleManagerVOXA->setObjectName(QStringLiteral("JvTFScheduleManagerVOXA"));

    struct Schedule
    {
        const char* sheet;
        const char* caption;
        const char* pages;
        const char* kind; // "Translators", "Personnel", "Anniversaries"
        QWidget** sheetMember;
        PageControl** pagesMember;
        QWidget** dailyMember;
        DayView** day;
        WeekView** week;
        MonthView** month;
    };
    const Schedule schedules[] = {
        {"TabSheetSchedulesSchedulesForTranslators", "Tercüman Programı/Hatırlatıcıları",
         "JvPageControlForScheduleForTranslatorsPages", "Translators", &TabSheetSchedulesSchedulesForTranslators,
         &JvPageControlForScheduleForTranslatorsPages, &TabSheetScheduleScheduleForTranslatorsDaily,
         &JvTFDaysForTranslators, &JvTFWeeksForTranslators, &JvTFMonthsForTranslators},
        {"TabSheetSchedulesSchedulesForPersonnel", "Personel Randevuları", "JvPageControlForScheduleForPersonnelPages",
         "Personnel", &TabSheetSchedulesSchedulesForPersonnel, &JvPageControlForScheduleForPersonnelPages,
         &TabSheetScheduleScheduleForPersonnelDaily, &JvTFDaysForPersonnel, &JvTFWeeksForPersonnel,
         &JvTFMonthsForPersonnel},
        {"TabSheetSchedulesSchedulesForAnniversaries", "Yıldönümü Hatırlatıcıları",
         "JvPageControlForScheduleForAnniversariesPages", "Anniversaries", &TabSheetSchedulesSchedulesForAnniversaries,
         &JvPageControlForScheduleForAnniversariesPages, &TabSheetScheduleScheduleForAnniversariesDaily,
         &JvTFDaysForAnniversaries, &JvTFWeeksForAnniversaries, &JvTFMonthsForAnniversaries},
    };

    PageControl* outer = JvPageControlScheduleForTranslatorsAndPersonnel;
    for (const Schedule& s : schedules) {
        const QString kind = QLatin1String(s.kind);
        QWidget* sheetWidget = addSheet(outer, QString::fromUtf8(s.sheet), QString::fromUtf8(s.caption));
        *s.sheetMember = sheetWidget;
        auto* layout = new QVBoxLayout(sheetWidget);
        layout->setContentsMargins(2, 2, 2, 2);
        PageControl* pages = addPageControl(QLatin1String(s.pages), sheetWidget);
        *s.pagesMember = pages;
        layout->addWidget(pages);

        const QString prefix = QStringLiteral("TabSheetScheduleScheduleFor") + kind;
        QWidget* daily = addSheet(pages, prefix + QStringLiteral("Daily"), QStringLiteral("Günlük"));
        QWidget* weekly = addSheet(pages, prefix + QStringLiteral("Weekly"), QStringLiteral("Haftalık"));
        QWidget* monthly = addSheet(pages, prefix + QStringLiteral("Monthly"), QStringLiteral("Aylık"));
        *s.dailyMember = daily;

        *s.day = new DayView(*JvTFScheduleManagerVOXA, daily);
        (*s.day)->setObjectName(QStringLiteral("JvTFDaysFor") + kind);
        *s.week = new WeekView(*JvTFScheduleManagerVOXA, weekly);
        (*s.week)->setObjectName(QStringLiteral("JvTFWeeksFor") + kind);
        *s.month = new MonthView(*JvTFScheduleManagerVOXA, monthly);
        (*s.month)->setObjectName(QStringLiteral("JvTFMonthsFor") + kind);
        const std::pair<QWidget*, QWidget*> placed[] = {{daily, *s.day}, {weekly, *s.week}, {monthly, *s.month}};
        for (auto [page, view] : placed) {
            auto* v = new QVBoxLayout(page);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(view);
        }
    }

    // The date navigation below the three schedules.
    QWidget* calendar = TabSheetMainScheduleForTranslatorsandPersonnel;
    auto* panel = new QWidget(calendar);
    panel->setObjectName(QStringLiteral("PanelScheduleNavigation"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 2, 0, 2);
    auto button = [panel, row](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), panel);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    DTPForSchedules = new QDateEdit(Clock::today(), panel);
    DTPForSchedules->setObjectName(QStringLiteral("DTPForSchedules"));
    DTPForSchedules->setCalendarPopup(true);
    DTPForSchedules->setDisplayFormat(RegionalFormats::dateFormat());
    row->addWidget(DTPForSchedules);
    btnToday = button("btnToday", "Bugün");
    btnPrevDate = button("btnPrevDate", "Önceki Tarih");
    btnNextDate = button("btnNextDate", "Sonraki Tarih");
    row->addStretch();
    calendar->layout()->addWidget(panel);

    auto guardedSlot = [this](void (TfrmMain::*handler)()) {
        return [this, handler] { WidgetErrors::guarded([&] { (this->*handler)(); }); };
    };
    connect(btnNextDate, &QPushButton::clicked, this, guardedSlot(&TfrmMain::btnNextDateClick));
    connect(btnPrevDate, &QPushButton::clicked, this, guardedSlot(&TfrmMain::btnPrevDateClick));
    connect(btnToday, &QPushButton::clicked, this, guardedSlot(&TfrmMain::btnTodayClick));
    connect(DTPForSchedules, &QDateEdit::dateChanged, this, guardedSlot(&TfrmMain::DTPForSchedulesChange));
}

void TfrmMain::PrepareOrganizer()
{
    prepare(JvTFDaysForTranslators, JvTFWeeksForTranslators, JvTFMonthsForTranslators, K::ScheduleTranslators);
}

void TfrmMain::PrepareAppointments()
{
    prepare(JvTFDaysForPersonnel, JvTFWeeksForPersonnel, JvTFMonthsForPersonnel, K::SchedulePersonnel);
}

void TfrmMain::PrepareAnniversaries()
{
    prepare(JvTFDaysForAnniversaries, JvTFWeeksForAnniversaries, JvTFMonthsForAnniversaries,
            K::ScheduleAnniversaries);
}

void TfrmMain::connectCalendar()
{
    officeCalendar_ = new OfficeCalendar(shell_.dm(), *JvTFScheduleManagerVOXA, this, this);
    officeCalendar_->setObjectName(QStringLiteral("OfficeCalendar"));
    officeCalendar_->store().useBusyFlag([this] { return calendarBusy_; }, [this](bool on) { calendarBusy_ = on; });
    CalendarViews views;
    views.translators = JvTFDaysForTranslators;
    views.personnel = JvTFDaysForPersonnel;
    views.anniversaries = JvTFDaysForAnniversaries;
    views.picker = DTPForSchedules;
    views.showSchedule = [this](const QString& schedName) {
        QWidget* sheet = TabSheetSchedulesSchedulesForAnniversaries;
        QWidget* daily = TabSheetScheduleScheduleForAnniversariesDaily;
        if (schedName == K::ScheduleTranslators) {
            sheet = TabSheetSchedulesSchedulesForTranslators;
            daily = TabSheetScheduleScheduleForTranslatorsDaily;
        } else if (schedName == K::SchedulePersonnel) {
            sheet = TabSheetSchedulesSchedulesForPersonnel;
            daily = TabSheetScheduleScheduleForPersonnelDaily;
        }
        selectSheets({TabSheetMainScheduleForTranslatorsandPersonnel, sheet, daily});
        JvPageControlMainChange(JvPageControlMain);
    };
    officeCalendar_->setViews(views);
    setCalendarEditors(officeCalendar_);

    using Editor = OfficeCalendar::Editor;
    struct Views
    {
        DayView* day;
        WeekView* week;
        MonthView* month;
        Editor editor;
    };
    const Views all[] = {
        {JvTFDaysForTranslators, JvTFWeeksForTranslators, JvTFMonthsForTranslators, Editor::Translators},
        {JvTFDaysForPersonnel, JvTFWeeksForPersonnel, JvTFMonthsForPersonnel, Editor::Personnel},
        {JvTFDaysForAnniversaries, JvTFWeeksForAnniversaries, JvTFMonthsForAnniversaries, Editor::Anniversaries},
    };
    for (const Views& v : all) {
        DayView* day = v.day;
        const Editor editor = v.editor;
        connect(day, &DayView::doubleClicked, this,
                [this, editor] { WidgetErrors::guarded([&] { officeCalendar_->dayViewDoubleClicked(editor); }); });
        // Entries are written back before a day view leaves their date.
        connect(day, &DayView::dateChanging, this,
                [this] { WidgetErrors::guarded([&] { JvTFScheduleManagerVOXA->postModifiedAppointments(); }); });
        // A double-click on a day of the week or month view opens the same
        // editor: on the entry clicked, else a new entry at 09:00 of that day.
        for (GlanceView* glance : std::initializer_list<GlanceView*>{v.week, v.month}) {
            connect(glance, &GlanceView::doubleClicked, this, [this, glance, day, editor] {
                WidgetErrors::guarded([&] {
                    const QDate date = glance->selectedDate();
                    if (!date.isValid())
                        return;
                    const AppointmentPtr appt = glance->selectedAppointment();
                    DTPForSchedules->setDate(date);
                    day->gotoDate(date);
                    if (appt) {
                        day->setSelectedAppointment(appt);
                    } else {
                        day->setSelectedAppointment(nullptr);
                        const int row = day->rowOfTime(QTime(9, 0));
                        day->selectCells(0, row, 0, row);
                    }
                    officeCalendar_->dayViewDoubleClicked(editor);
                });
            });
        }
    }
}

void TfrmMain::DTPForSchedulesChange()
{
    // The alarms wait until every view shows the new date.
    officeCalendar_->suspendAlarms();
    struct Resume
    {
        OfficeCalendar* calendar;
        ~Resume() { calendar->resumeAlarms(); }
    } resume{officeCalendar_};
    const QDate date = DTPForSchedules->date();
    for (DayView* day : {JvTFDaysForTranslators, JvTFDaysForPersonnel, JvTFDaysForAnniversaries})
        day->gotoDate(date);
    for (GlanceView* glance : std::initializer_list<GlanceView*>{
             JvTFWeeksForTranslators, JvTFMonthsForTranslators, JvTFWeeksForPersonnel, JvTFMonthsForPersonnel,
             JvTFWeeksForAnniversaries, JvTFMonthsForAnniversaries})
        glance->setStartDate(date);
}

void TfrmMain::btnNextDateClick()
{
    DTPForSchedules->setDate(DTPForSchedules->date().addDays(1));
}

void TfrmMain::btnPrevDateClick()
{
    DTPForSchedules->setDate(DTPForSchedules->date().addDays(-1));
}

void TfrmMain::btnTodayClick()
{
    DTPForSchedules->setDate(Clock::today());
    DTPForSchedulesChange(); // also when the picker already showed today
}
