#include "schedule/component/MonthView.h"

#include <QPainter>

MonthView::MonthView(ScheduleManager& manager, QWidget* parent) : GlanceView(manager, parent) {}

QStringList MonthView::headerTitles() const
{
    QStringList titles;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        titles.append(shortDayName(day));
    return titles;
}

QDate MonthView::periodStart(QDate date) const
{
    const QDate first(date.year(), date.month(), 1);
    return first.addDays(1 - first.dayOfWeek());
}

QString MonthView::cellTitle(QDate date) const { return date.toString(QStringLiteral("dd/MM/yyyy")); }

bool MonthView::dimmed(QDate date) const { return date.month() != startDate().month(); }

int MonthView::headerHeight() const { return fontMetrics().height() + 8; }

void MonthView::paintHeader(QPainter& p) const
{
    const QStringList titles = headerTitles();
    p.setPen(palette().windowText().color());
    for (int col = 0; col < columns(); ++col) {
        const QRect r(columnLeft(col), 0, columnLeft(col + 1) - columnLeft(col), headerHeight());
        p.fillRect(r, QColor(242, 242, 242));
        p.drawText(r, Qt::AlignCenter, titles[col]);
    }
}
