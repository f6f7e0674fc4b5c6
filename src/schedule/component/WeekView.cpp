#include "schedule/component/WeekView.h"

#include "common/RegionalFormats.h"

WeekView::WeekView(ScheduleManager& manager, QWidget* parent) : GlanceView(manager, parent) {}

QDate WeekView::periodStart(QDate date) const { return date.addDays(1 - date.dayOfWeek()); }

QString WeekView::cellTitle(QDate date) const
{
    return longDayName(date.dayOfWeek()) + QChar(u'\n') + date.toString(RegionalFormats::dateFormat(locale()));
}
