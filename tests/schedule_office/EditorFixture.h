#pragma once

#include "CalendarFixture.h"

#include "schedule/component/DayView.h"
#include "schedule/office/AppointmentWizard.h"
#include "schedule/office/OfficeCalendar.h"
#include "support/ScriptedUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimeEdit>

// The office calendar with its three day views on today, as the calendar
// sheet shows them, over the store fixture's database. Editors and the alarm
// window are played by a scripted user.
class EditorFixture : public CalendarFixture
{
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        store.reset();
        alarm.reset();
        calendar = std::make_unique<OfficeCalendar>(dm(), *manager, nullptr);
        for (auto [view, name] : {std::pair{&translators, K::ScheduleTranslators},
                                  std::pair{&personnel, K::SchedulePersonnel},
                                  std::pair{&anniversaries, K::ScheduleAnniversaries}}) {
            *view = std::make_unique<DayView>(*manager);
            (*view)->resize(400, 600);
            (*view)->setTemplate(name, clock.date(), clock.date());
            (*view)->refresh();
        }
        calendar->setViews({translators.get(), personnel.get(), anniversaries.get(), nullptr, {}});
    }

    void TearDown() override
    {
        translators.reset();
        personnel.reset();
        anniversaries.reset();
        calendar.reset();
        CalendarFixture::TearDown();
    }

    // Selects the cell of `time` on the view's first day.
    static void selectCell(DayView& view, QTime time)
    {
        const int row = view.rowOfTime(time);
        view.selectCells(0, row, 0, row);
    }

    // Goes from the welcome page to the closing page and presses "Bitir";
    // returns the wizard's result.
    static int finish(AppointmentWizard& w)
    {
        w.setCurrentPage(w.welcomePage());
        w.nextPage();
        w.nextPage();
        w.finish();
        return w.result();
    }

    std::unique_ptr<OfficeCalendar> calendar;
    std::unique_ptr<DayView> translators;
    std::unique_ptr<DayView> personnel;
    std::unique_ptr<DayView> anniversaries;
};
