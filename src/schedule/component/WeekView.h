#pragma once

#include "schedule/component/GlanceView.h"

// Seven day cells, Monday to Sunday, of the week that holds the start date;
// each titled with the Turkish day name and the date in the locale's short
// date format (dd.MM.yyyy in Turkish).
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
