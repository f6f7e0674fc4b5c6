#pragma once

#include "schedule/component/GlanceView.h"

// Six weeks of day cells, Monday first, around the month of the start date;
// a header shows the month ("Mart 2026") and names the weekdays "Pzt" to
// "Pz", cells show their day in the locale's short date format (dd.MM.yyyy
// in Turkish) and days of the neighbouring months are greyed.
class MonthView : public GlanceView
{
    Q_OBJECT
public:
    explicit MonthView(ScheduleManager& manager, QWidget* parent = nullptr);

    // The weekday names of the header, Monday first.
    QStringList headerTitles() const;
    // The month shown, with its year, in the locale's language.
    QString monthTitle() const;

protected:
    QDate periodStart(QDate date) const override;
    int columns() const override { return 7; }
    int rows() const override { return 6; }
    QString cellTitle(QDate date) const override;
    bool dimmed(QDate date) const override;
    int headerHeight() const override;
    void paintHeader(QPainter& p) const override;
};
