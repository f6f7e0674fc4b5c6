#pragma once

#include <QPoint>
#include <QRect>

class Appointment;
class QPainter;

// The small state pictures drawn on an appointment: a bell for alarm on, a
// crossed grey bell for alarm off, a red dot while modified and two squares
// when the appointment belongs to more than one schedule.
class AppointmentMarks
{
public:
    static constexpr int Size = 10;

    // Draws the marks right-aligned at `topRight`; returns the area used.
    static QRect paint(QPainter& p, const Appointment& appt, QPoint topRight);

private:
    static void bell(QPainter& p, const QRect& box, bool enabled);
    static void modified(QPainter& p, const QRect& box);
    static void shared(QPainter& p, const QRect& box);
};
