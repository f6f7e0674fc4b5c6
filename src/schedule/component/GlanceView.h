#pragma once

#include "schedule/component/Appointment.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class ScheduleManager;

// A grid of day cells that lists the entries of one schedule name as text
// lines ("start time description", no editing in place). The week and month
// views derive from it and decide which days the grid holds and how cells
// are titled. A click selects a day and, on a line, its appointment; a
// double-click does the same and emits doubleClicked().
class GlanceView : public QWidget
{
    Q_OBJECT
public:
    explicit GlanceView(ScheduleManager& manager, QWidget* parent = nullptr);

    void setScheduleName(const QString& name);
    const QString& scheduleName() const { return schedName_; }

    // Shows the period (week or month) that holds `date`.
    void setStartDate(QDate date);
    QDate startDate() const { return date_; }
    QDate firstDate() const { return periodStart(date_); }
    QDate lastDate() const { return firstDate().addDays(cellCount() - 1); }
    int cellCount() const { return columns() * rows(); }
    QDate cellDate(int index) const { return firstDate().addDays(index); }

    // The entries of the schedule name on `date`, by start, and their lines.
    QList<AppointmentPtr> entries(QDate date) const;
    static QString entryText(const Appointment& appt);

    // The title of a day's cell.
    QString dayTitle(QDate date) const { return cellTitle(date); }

    // Extra pixels between two text lines.
    int lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(int pixels);

    QDate selectedDate() const { return selectedDate_; }
    // As in the day view: follows a refresh, none once deleted.
    AppointmentPtr selectedAppointment() const;
    void selectDate(QDate date);

    // Loads the shown days if needed and redraws.
    void refresh();

    // Geometry in widget coordinates.
    QRect cellRect(int index) const;
    QRect lineRect(QDate date, int line) const;

    static QString shortDayName(int dayOfWeek);
    static QString longDayName(int dayOfWeek);

signals:
    void selectionChanged();
    void doubleClicked();

protected:
    virtual QDate periodStart(QDate date) const = 0;
    virtual int columns() const = 0;
    virtual int rows() const = 0;
    virtual QString cellTitle(QDate date) const = 0;
    virtual bool dimmed(QDate) const { return false; }
    virtual int headerHeight() const { return 0; }
    virtual void paintHeader(QPainter&) const {}

    int columnLeft(int col) const;
    int lineHeight() const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int titleHeight() const;
    int cellAt(const QPoint& pos) const;
    bool pressAt(const QPoint& pos);
    void paintCell(QPainter& p, int index) const;

    ScheduleManager& manager_;
    QString schedName_;
    QDate date_;
    int lineSpacing_ = 2;
    QDate selectedDate_;
    AppointmentPtr selectedAppt_;
};
