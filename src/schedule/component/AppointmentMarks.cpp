#include "schedule/component/AppointmentMarks.h"

#include "schedule/component/Appointment.h"

#include <QPainter>
#include <QPainterPath>

QRect AppointmentMarks::paint(QPainter& p, const Appointment& appt, QPoint topRight)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRect box(topRight.x() - Size + 1, topRight.y(), Size, Size);
    QRect used(box.topRight(), box.topRight());
    auto next = [&](auto draw) {
        draw(box);
        used = used.united(box);
        box.translate(-(Size + 2), 0);
    };
    next([&](const QRect& b) { bell(p, b, appt.alarmEnabled()); });
    if (appt.modified())
        next([&](const QRect& b) { modified(p, b); });
    if (appt.schedules().size() > 1)
        next([&](const QRect& b) { shared(p, b); });
    p.restore();
    return used;
}

void AppointmentMarks::bell(QPainter& p, const QRect& box, bool enabled)
{
    const QRectF b(box);
    QPainterPath path;
    path.moveTo(b.left() + 1, b.bottom() - 2);
    path.lineTo(b.left() + 2.5, b.bottom() - 3.5);
    path.lineTo(b.left() + 2.5, b.top() + 4);
    path.arcTo(QRectF(b.left() + 2.5, b.top() + 1, b.width() - 5, 6), 180, -180);
    path.lineTo(b.right() - 2.5, b.bottom() - 3.5);
    path.lineTo(b.right() - 1, b.bottom() - 2);
    path.closeSubpath();
    p.setPen(QPen(enabled ? QColor(150, 110, 0) : QColor(120, 120, 120), 1));
    p.setBrush(enabled ? QColor(250, 200, 40) : QColor(200, 200, 200));
    p.drawPath(path);
    p.drawEllipse(QPointF(b.center().x(), b.bottom() - 1), 1.2, 1.2);
    if (!enabled) {
        p.setPen(QPen(QColor(200, 30, 30), 1.5));
        p.drawLine(box.bottomLeft(), box.topRight());
    }
}

void AppointmentMarks::modified(QPainter& p, const QRect& box)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 40, 40));
    p.drawEllipse(QRectF(box).adjusted(2, 2, -2, -2));
}

void AppointmentMarks::shared(QPainter& p, const QRect& box)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(box.left() + 0.5, box.top() + 0.5, 6, 6));
    p.drawRect(QRectF(box.left() + 3.5, box.top() + 3.5, 6, 6));
}
