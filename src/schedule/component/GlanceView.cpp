#include "schedule/component/GlanceView.h"

#include "schedule/component/AppointmentMarks.h"
#include "schedule/component/ScheduleManager.h"

#include "common/Clock.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
const QColor cellColor(255, 255, 255);
const QColor dimmedColor(236, 236, 236);
const QColor titleColor(225, 232, 244);
const QColor selectedTitleColor(185, 211, 240);
const QColor todayTitleColor(250, 220, 130);
const QColor gridColor(190, 194, 204);
const QColor selectedLineColor(221, 235, 255);
} // namespace

GlanceView::GlanceView(ScheduleManager& manager, QWidget* parent) : QWidget(parent), manager_(manager)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
    connect(&manager_, &ScheduleManager::appointmentsChanged, this, qOverload<>(&QWidget::update));
}

void GlanceView::setScheduleName(const QString& name)
{
    schedName_ = name;
    selectedAppt_.reset();
    update();
}

void GlanceView::setStartDate(QDate date)
{
    date_ = date;
    selectedDate_ = date;
    selectedAppt_.reset();
    refresh();
}

QList<AppointmentPtr> GlanceView::entries(QDate date) const { return manager_.schedule(schedName_, date); }

QString GlanceView::entryText(const Appointment& appt)
{
    return appt.startTime().toString(QStringLiteral("HH:mm")) + QChar(u' ') + appt.description();
}

void GlanceView::setLineSpacing(int pixels)
{
    lineSpacing_ = std::max(pixels, 0);
    update();
}

AppointmentPtr GlanceView::selectedAppointment() const
{
    if (!selectedAppt_ || selectedAppt_->manager() == &manager_)
        return selectedAppt_;
    const AppointmentPtr current = manager_.appointment(selectedAppt_->id());
    return current && current->inSchedule(schedName_) ? current : nullptr;
}

void GlanceView::selectDate(QDate date)
{
    selectedDate_ = date;
    selectedAppt_.reset();
    update();
    emit selectionChanged();
}

void GlanceView::refresh()
{
    if (date_.isValid())
        manager_.ensureLoaded(firstDate(), lastDate());
    update();
}

int GlanceView::columnLeft(int col) const { return (width() - 1) * col / columns(); }

int GlanceView::lineHeight() const { return fontMetrics().height() + lineSpacing_; }

int GlanceView::titleHeight() const
{
    const QString sample = cellTitle(date_.isValid() ? date_ : QDate(2000, 1, 1));
    return fontMetrics().height() * int(sample.count(QChar(u'\n')) + 1) + 6;
}

QRect GlanceView::cellRect(int index) const
{
    const int col = index % columns();
    const int row = index / columns();
    const int top = headerHeight();
    const int available = height() - 1 - top;
    const int y1 = top + available * row / rows();
    const int y2 = top + available * (row + 1) / rows();
    return QRect(columnLeft(col), y1, columnLeft(col + 1) - columnLeft(col), y2 - y1);
}

QRect GlanceView::lineRect(QDate date, int line) const
{
    const int index = int(firstDate().daysTo(date));
    if (index < 0 || index >= cellCount())
        return {};
    const QRect cell = cellRect(index);
    return QRect(cell.left() + 3, cell.top() + titleHeight() + 2 + line * lineHeight(), cell.width() - 6,
                 fontMetrics().height());
}

int GlanceView::cellAt(const QPoint& pos) const
{
    for (int i = 0; i < cellCount(); ++i) {
        if (cellRect(i).contains(pos))
            return i;
    }
    return -1;
}

bool GlanceView::pressAt(const QPoint& pos)
{
    const int index = cellAt(pos);
    if (index < 0)
        return false;
    const QDate date = cellDate(index);
    selectedDate_ = date;
    selectedAppt_.reset();
    const QList<AppointmentPtr> list = entries(date);
    for (int line = 0; line < list.size(); ++line) {
        const QRect r = lineRect(date, line);
        if (r.bottom() > cellRect(index).bottom())
            break;
        if (pos.y() >= r.top() && pos.y() < r.top() + lineHeight())
            selectedAppt_ = list[line];
    }
    update();
    emit selectionChanged();
    return true;
}

void GlanceView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(event->position().toPoint());
}

void GlanceView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressAt(event->position().toPoint()))
        emit doubleClicked();
}

void GlanceView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    paintHeader(p);
    for (int i = 0; i < cellCount(); ++i)
        paintCell(p, i);
}

void GlanceView::paintCell(QPainter& p, int index) const
{
    const QDate date = cellDate(index);
    const QRect cell = cellRect(index);
    p.fillRect(cell, dimmed(date) ? dimmedColor : cellColor);
    const QRect title(cell.left(), cell.top(), cell.width(), titleHeight());
    const QColor titleFill = date == selectedDate_ ? selectedTitleColor
        : date == Clock::today()                   ? todayTitleColor
                                                   : titleColor;
    p.fillRect(title, titleFill);
    p.setPen(gridColor);
    p.drawRect(cell);
    p.drawLine(title.bottomLeft(), title.bottomRight());
    p.setPen(dimmed(date) ? palette().color(QPalette::Disabled, QPalette::WindowText) : palette().windowText().color());
    p.drawText(title.adjusted(4, 0, -4, 0), Qt::AlignCenter, cellTitle(date));

    const QList<AppointmentPtr> list = entries(date);
    const AppointmentPtr selected = selectedAppointment();
    p.save();
    p.setClipRect(cell.adjusted(1, titleHeight() + 1, -1, -1));
    for (int line = 0; line < list.size(); ++line) {
        QRect r = lineRect(date, line);
        const bool lastFitting = lineRect(date, line + 1).bottom() > cell.bottom();
        if (lastFitting && line + 1 < list.size()) {
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("… +%1").arg(list.size() - line));
            break;
        }
        if (list[line] == selected)
            p.fillRect(r.adjusted(-2, -1, 2, 1), selectedLineColor);
        const QRect marks = AppointmentMarks::paint(p, *list[line], QPoint(r.right(), r.top() + 2));
        r.setRight(marks.left() - 3);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(entryText(*list[line]), Qt::ElideRight, r.width()));
    }
    p.restore();
}

QString GlanceView::shortDayName(int dayOfWeek)
{
    static const QString names[] = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                                    QStringLiteral("Per"), QStringLiteral("Cum"), QStringLiteral("Cmt"),
                                    QStringLiteral("Pz")};
    return names[(dayOfWeek + 6) % 7];
}

QString GlanceView::longDayName(int dayOfWeek)
{
    static const QString names[] = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"),
                                    QStringLiteral("Çarşamba"),  QStringLiteral("Perşembe"),
                                    QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
                                    QStringLiteral("Pazar")};
    return names[(dayOfWeek + 6) % 7];
}
