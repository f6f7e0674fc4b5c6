#pragma once

#include "schedule/component/Appointment.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QRect>
#include <QTime>
#include <QWidget>

class QScrollBar;
class ScheduleManager;

// A day view: one column per day of its linear template (start date to end
// date, all of one schedule name), one row per granularity step of the day.
// Rows from the prime-time start to its end are drawn lighter. Dates show in
// the short date format, times in the short time format of the locale.
//
// The user selects cells (click, drag, shift-click; over columns and rows) or
// an appointment (click on it); a double-click does the same and then emits
// doubleClicked(). Moving to another date emits dateChanging() while the old
// date is still shown (handlers write pending appointments back there), then
// dateChanged(). The view asks the manager for the days of its template.
class DayView : public QWidget
{
    Q_OBJECT
public:
    explicit DayView(ScheduleManager& manager, QWidget* parent = nullptr);

    // The linear template.
    void setTemplate(const QString& schedName, QDate startDate, QDate endDate);
    const QString& templateName() const { return schedName_; }
    QDate templateStartDate() const { return startDate_; }
    QDate templateEndDate() const { return endDate_; }

    int columnCount() const;
    QDate columnDate(int col) const { return startDate_.addDays(col); }
    QString columnScheduleName(int) const { return schedName_; }

    int granularity() const { return granularity_; }
    void setGranularity(int minutes);
    int rowCount() const;
    QTime rowStartTime(int row) const;
    // End of the row; 00:00 for the last row of the day.
    QTime rowEndTime(int row) const;
    int rowOfTime(QTime time) const;

    void setPrimeTime(QTime start, QTime end);
    QTime primeTimeStart() const { return primeStart_; }
    QTime primeTimeEnd() const { return primeEnd_; }
    bool isPrimeTime(int row) const;

    // Cell selection; the selection is valid while it lies on the grid.
    bool hasValidSelection() const;
    void selectCells(int col1, int row1, int col2, int row2);
    void clearSelection();
    int selStartColumn() const { return qMin(anchor_.x(), current_.x()); }
    int selEndColumn() const { return qMax(anchor_.x(), current_.x()); }
    int selStartRow() const { return qMin(anchor_.y(), current_.y()); }
    int selEndRow() const { return qMax(anchor_.y(), current_.y()); }
    QDateTime selectionStart() const;
    QDateTime selectionEnd() const;

    // The selected appointment; after a refresh replaced it, the one now held
    // under its identifier; none once it was deleted.
    AppointmentPtr selectedAppointment() const;
    void setSelectedAppointment(const AppointmentPtr& appt);

    // Scrolls so that the row holding `time` is the top visible row.
    void scrollToTime(QTime time);
    QTime topTime() const;

    // Moves the template (keeping its length) to start at `date`.
    void gotoDate(QDate date);
    void nextDate();
    void prevDate();
    // Loads the template's days if needed and redraws.
    void refresh();

    // Geometry, in widget coordinates (also used to drive the view in tests).
    QRect cellRect(int col, int row) const;
    QRect appointmentRect(const AppointmentPtr& appt, int col) const;
    int columnAt(int x) const;
    int rowAt(int y) const;

signals:
    void dateChanging(QDate newStartDate);
    void dateChanged(QDate startDate);
    void selectionChanged();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    using Placed = QList<QPair<AppointmentPtr, QRect>>;

    int rowHeight() const;
    int headerHeight() const;
    int gutterWidth() const;
    QRect gridRect() const;
    int columnLeft(int col) const;
    int yOfMinute(int minute) const;
    Placed placeColumn(int col) const;
    AppointmentPtr appointmentAt(const QPoint& pos) const;
    void pressAt(const QPoint& pos, bool extend);
    void updateScrollRange();
    void paintCells(QPainter& p) const;
    void paintAppointments(QPainter& p) const;
    void paintAppointment(QPainter& p, const Appointment& appt, const QRect& rect) const;
    void paintHeader(QPainter& p) const;
    void paintGutter(QPainter& p) const;

    ScheduleManager& manager_;
    QScrollBar* scroll_;
    QString schedName_;
    QDate startDate_;
    QDate endDate_;
    int granularity_ = 30;
    QTime primeStart_{8, 0};
    QTime primeEnd_{17, 0};
    QPoint anchor_{-1, -1};
    QPoint current_{-1, -1};
    bool dragging_ = false;
    AppointmentPtr selectedAppt_;
};
