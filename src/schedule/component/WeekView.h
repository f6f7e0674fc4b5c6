#pragma once

#include "schedule/component/GlanceView.h"

// Seven day cells, Monday to Sunday, of the week that holds the start date;
// each titled with the Turkish day name and the date as dd/mm/yyyy.
class WeekView : public GlanceView
{
    Q_OBJECT
public:
    explicit WeekView(ScheduleManager& manager, QWidget* parent = nullptr);

protected:
    QDate periodStart(QDate date) const override;
    int columns() const override { return 7; }
    int rows() const override { return 1; }
    QString cellTitle(QDate date) const override;
};
