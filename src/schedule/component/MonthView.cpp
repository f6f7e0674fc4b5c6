#include "schedule/component/MonthView.h"

#include "common/RegionalFormats.h"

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

QString MonthView::cellTitle(QDate date) const { return date.toString(RegionalFormats::dateFormat(locale())); }

QString MonthView::monthTitle() const
{
    return locale().standaloneMonthName(startDate().month()) + QLatin1Char(' ') + QString::number(startDate().year());
}

bool MonthView::dimmed(QDate date) const { return date.month() != startDate().month(); }

int MonthView::headerHeight() const { return 2 * (fontMetrics().height() + 8); }

void MonthView::paintHeader(QPainter& p) const
{
    const QStringList titles = headerTitles();
    p.setPen(palette().windowText().color());
    const int rowHeight = headerHeight() / 2;
    const QRect titleRect(0, 0, width(), rowHeight);
    p.fillRect(titleRect, QColor(230, 236, 245));
    QFont bold = p.font();
    bold.setBold(true);
    p.save();
    p.setFont(bold);
    p.drawText(titleRect, Qt::AlignCenter, monthTitle());
    p.restore();
    for (int col = 0; col < columns(); ++col) {
        const QRect r(columnLeft(col), rowHeight, columnLeft(col + 1) - columnLeft(col), rowHeight);
        p.fillRect(r, QColor(242, 242, 242));
        p.drawText(r, Qt::AlignCenter, titles[col]);
    }
}
