#include "schedule/component/DayView.h"

#include "schedule/component/AppointmentMarks.h"
#include "schedule/component/ScheduleManager.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
const QColor primeColor(255, 252, 232);
const QColor offPrimeColor(232, 236, 242);
const QColor selectionColor(185, 211, 240);
const QColor gridColor(200, 204, 212);
const QColor headerColor(242, 242, 242);
const QColor apptColor(221, 235, 255);
const QColor apptBorder(74, 123, 183);
const QColor apptSelectedBorder(20, 40, 120);
constexpr int minutesPerDay = 24 * 60;

int minuteOf(QTime time) { return time.hour() * 60 + time.minute(); }
} // namespace

DayView::DayView(ScheduleManager& manager, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setMinimumSize(200, 150);
    connect(m_scroll, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_manager, &ScheduleManager::appointmentsChanged, this, qOverload<>(&QWidget::update));
    updateScrollRange();
}

void DayView::setTemplate(const QString& schedName, QDate startDate, QDate endDate)
{
    m_schedName = schedName;
    m_startDate = startDate;
    m_endDate = endDate < startDate ? startDate : endDate;
    m_selectedAppt.reset();
    if (!hasValidSelection())
        clearSelection();
    refresh();
}

int DayView::columnCount() const
{
    if (!m_startDate.isValid())
        return 0;
    return int(m_startDate.daysTo(m_endDate)) + 1;
}

void DayView::setGranularity(int minutes)
{
    m_granularity = std::clamp(minutes, 1, minutesPerDay);
    clearSelection();
    updateScrollRange();
    update();
}

int DayView::rowCount() const { return (minutesPerDay + m_granularity - 1) / m_granularity; }

QTime DayView::rowStartTime(int row) const { return QTime(0, 0).addSecs(60 * row * m_granularity); }

QTime DayView::rowEndTime(int row) const
{
    const int minute = std::min((row + 1) * m_granularity, minutesPerDay);
    return QTime(0, 0).addSecs(60 * minute);
}

int DayView::rowOfTime(QTime time) const { return std::min(minuteOf(time) / m_granularity, rowCount() - 1); }

void DayView::setPrimeTime(QTime start, QTime end)
{
    m_primeStart = start;
    m_primeEnd = end;
    update();
}

bool DayView::isPrimeTime(int row) const
{
    const QTime start = rowStartTime(row);
    return start >= m_primeStart && start < m_primeEnd;
}

bool DayView::hasValidSelection() const
{
    return m_anchor.x() >= 0 && m_anchor.y() >= 0 && m_current.x() >= 0 && m_current.y() >= 0
        && selEndColumn() < columnCount() && selEndRow() < rowCount();
}

void DayView::selectCells(int col1, int row1, int col2, int row2)
{
    m_anchor = QPoint(col1, row1);
    m_current = QPoint(col2, row2);
    if (!hasValidSelection()) {
        m_anchor = m_current = QPoint(-1, -1);
    }
    update();
    emit selectionChanged();
}

void DayView::clearSelection()
{
    m_anchor = m_current = QPoint(-1, -1);
    update();
}

QDateTime DayView::selectionStart() const
{
    if (!hasValidSelection())
        return {};
    return QDateTime(columnDate(selStartColumn()), rowStartTime(selStartRow()));
}

QDateTime DayView::selectionEnd() const
{
    if (!hasValidSelection())
        return {};
    const QDate date = columnDate(selEndColumn());
    if (selEndRow() == rowCount() - 1)
        return QDateTime(date.addDays(1), QTime(0, 0));
    return QDateTime(date, rowEndTime(selEndRow()));
}

AppointmentPtr DayView::selectedAppointment() const
{
    if (!m_selectedAppt || m_selectedAppt->manager() == &m_manager)
        return m_selectedAppt;
    const AppointmentPtr current = m_manager.appointment(m_selectedAppt->id());
    return current && current->inSchedule(m_schedName) ? current : nullptr;
}

void DayView::setSelectedAppointment(const AppointmentPtr& appt)
{
    m_selectedAppt = appt;
    update();
    emit selectionChanged();
}

void DayView::scrollToTime(QTime time)
{
    m_scroll->setValue(rowOfTime(time) * rowHeight());
}

QTime DayView::topTime() const { return rowStartTime(m_scroll->value() / rowHeight()); }

void DayView::gotoDate(QDate date)
{
    if (!date.isValid() || date == m_startDate)
        return;
    emit dateChanging(date);
    const qint64 span = m_startDate.isValid() ? m_startDate.daysTo(m_endDate) : 0;
    m_startDate = date;
    m_endDate = date.addDays(span);
    m_selectedAppt.reset();
    refresh();
    emit dateChanged(date);
}

void DayView::nextDate() { gotoDate(m_startDate.addDays(1)); }

void DayView::prevDate() { gotoDate(m_startDate.addDays(-1)); }

void DayView::refresh()
{
    if (m_startDate.isValid())
        m_manager.ensureLoaded(m_startDate, m_endDate);
    update();
}

int DayView::rowHeight() const { return std::max(fontMetrics().height() + 6, 20); }

int DayView::headerHeight() const { return fontMetrics().height() + 12; }

int DayView::gutterWidth() const
{
    return fontMetrics().horizontalAdvance(QLocale().toString(QTime(23, 59), QLocale::ShortFormat)) + 18;
}

QRect DayView::gridRect() const
{
    return QRect(gutterWidth(), headerHeight(), width() - gutterWidth() - m_scroll->width(),
                 height() - headerHeight());
}

int DayView::columnLeft(int col) const
{
    const QRect grid = gridRect();
    const int cols = std::max(columnCount(), 1);
    return grid.left() + grid.width() * col / cols;
}

int DayView::yOfMinute(int minute) const
{
    return headerHeight() - m_scroll->value() + minute * rowHeight() / m_granularity;
}

QRect DayView::cellRect(int col, int row) const
{
    const int top = headerHeight() - m_scroll->value() + row * rowHeight();
    return QRect(columnLeft(col), top, columnLeft(col + 1) - columnLeft(col), rowHeight());
}

int DayView::columnAt(int x) const
{
    for (int col = 0; col < columnCount(); ++col) {
        if (x >= columnLeft(col) && x < columnLeft(col + 1))
            return col;
    }
    return -1;
}

int DayView::rowAt(int y) const
{
    if (y < headerHeight())
        return -1;
    const int row = (y - headerHeight() + m_scroll->value()) / rowHeight();
    return row < rowCount() ? row : -1;
}

DayView::Placed DayView::placeColumn(int col) const
{
    const QDate date = columnDate(col);
    struct Span
    {
        AppointmentPtr appt;
        int from;
        int to;
        int lane;
    };
    QList<Span> spans;
    for (const AppointmentPtr& appt : m_manager.schedule(m_schedName, date)) {
        const int from = appt->startDate() < date ? 0 : minuteOf(appt->startTime());
        int to = appt->endDate() > date ? minutesPerDay : minuteOf(appt->endTime());
        to = std::max(to, from + m_granularity / 2);
        spans.append({appt, from, to, 0});
    }
    // Overlapping entries form a cluster that shares the column width.
    Placed placed;
    const int left = columnLeft(col) + 3;
    const int available = columnLeft(col + 1) - left - 3;
    qsizetype clusterStart = 0;
    int clusterEnd = -1;
    QList<int> laneEnds;
    auto flush = [&](qsizetype end) {
        const int lanes = std::max(int(laneEnds.size()), 1);
        for (qsizetype i = clusterStart; i < end; ++i) {
            const Span& span = spans[i];
            const int x1 = left + available * span.lane / lanes;
            const int x2 = left + available * (span.lane + 1) / lanes;
            placed.append({span.appt, QRect(x1, yOfMinute(span.from), x2 - x1 - 2,
                                            yOfMinute(span.to) - yOfMinute(span.from) - 1)});
        }
        laneEnds.clear();
        clusterStart = end;
    };
    for (qsizetype i = 0; i < spans.size(); ++i) {
        Span& span = spans[i];
        if (span.from >= clusterEnd)
            flush(i);
        auto free = std::find_if(laneEnds.begin(), laneEnds.end(), [&](int end) { return end <= span.from; });
        span.lane = int(free - laneEnds.begin());
        if (free == laneEnds.end())
            laneEnds.append(span.to);
        else
            *free = span.to;
        clusterEnd = std::max(clusterEnd, span.to);
    }
    flush(spans.size());
    return placed;
}

QRect DayView::appointmentRect(const AppointmentPtr& appt, int col) const
{
    for (const auto& [placedAppt, rect] : placeColumn(col)) {
        if (placedAppt == appt)
            return rect;
    }
    return {};
}

AppointmentPtr DayView::appointmentAt(const QPoint& pos) const
{
    const int col = columnAt(pos.x());
    if (col < 0 || pos.y() < headerHeight())
        return {};
    const Placed placed = placeColumn(col);
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (it->second.contains(pos))
            return it->first;
    }
    return {};
}

void DayView::pressAt(const QPoint& pos, bool extend)
{
    const int col = columnAt(pos.x());
    const int row = rowAt(pos.y());
    if (col < 0 || row < 0)
        return;
    m_selectedAppt = appointmentAt(pos);
    if (extend && hasValidSelection())
        m_current = QPoint(col, row);
    else
        m_anchor = m_current = QPoint(col, row);
    update();
    emit selectionChanged();
}

void DayView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressAt(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier);
    m_dragging = hasValidSelection();
}

void DayView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const QPoint pos = event->position().toPoint();
    const QRect grid = gridRect();
    const int col = columnAt(std::clamp(pos.x(), grid.left(), grid.right()));
    const int row = rowAt(std::clamp(pos.y(), grid.top(), grid.bottom()));
    if (col < 0 || row < 0 || QPoint(col, row) == m_current)
        return;
    m_current = QPoint(col, row);
    update();
    emit selectionChanged();
}

void DayView::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

void DayView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (columnAt(pos.x()) < 0 || rowAt(pos.y()) < 0)
        return;
    pressAt(pos, false);
    emit doubleClicked();
}

void DayView::wheelEvent(QWheelEvent* event)
{
    m_scroll->setValue(m_scroll->value() - event->angleDelta().y() / 120 * rowHeight() * 2);
    event->accept();
}

void DayView::resizeEvent(QResizeEvent*)
{
    const int barWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - barWidth, headerHeight(), barWidth, height() - headerHeight());
    updateScrollRange();
}

void DayView::updateScrollRange()
{
    const int visible = std::max(height() - headerHeight(), 0);
    const int total = rowCount() * rowHeight();
    m_scroll->setRange(0, std::max(total - visible, 0));
    m_scroll->setPageStep(visible);
    m_scroll->setSingleStep(rowHeight());
}

void DayView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.save();
    p.setClipRect(gridRect().adjusted(-gutterWidth(), 0, 0, 0));
    paintCells(p);
    paintGutter(p);
    paintAppointments(p);
    p.restore();
    paintHeader(p);
}

void DayView::paintCells(QPainter& p) const
{
    const int firstRow = std::max(rowAt(headerHeight()), 0);
    const int lastRow = std::min(firstRow + height() / rowHeight() + 1, rowCount() - 1);
    const bool selection = hasValidSelection();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < columnCount(); ++col) {
            const bool selected = selection && col >= selStartColumn() && col <= selEndColumn()
                && row >= selStartRow() && row <= selEndRow();
            const QColor fill = selected ? selectionColor : isPrimeTime(row) ? primeColor : offPrimeColor;
            const QRect cell = cellRect(col, row);
            p.fillRect(cell, fill);
            const bool hour = rowStartTime(row).minute() == 0;
            p.setPen(QPen(gridColor, 1, hour ? Qt::SolidLine : Qt::DotLine));
            p.drawLine(cell.topLeft(), cell.topRight());
            p.setPen(gridColor);
            p.drawLine(cell.topLeft(), cell.bottomLeft());
        }
    }
}

void DayView::paintGutter(QPainter& p) const
{
    const QRect grid = gridRect();
    p.fillRect(QRect(0, grid.top(), gutterWidth(), grid.height()), headerColor);
    p.setPen(palette().windowText().color());
    const int firstRow = std::max(rowAt(headerHeight()), 0);
    const int lastRow = std::min(firstRow + height() / rowHeight() + 1, rowCount() - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        const QRect cell = cellRect(0, row);
        const QRect label(4, cell.top(), gutterWidth() - 10, cell.height());
        p.drawText(label, Qt::AlignRight | Qt::AlignTop, QLocale().toString(rowStartTime(row), QLocale::ShortFormat));
        p.setPen(gridColor);
        p.drawLine(0, cell.top(), gutterWidth(), cell.top());
        p.setPen(palette().windowText().color());
    }
}

void DayView::paintAppointments(QPainter& p) const
{
    for (int col = 0; col < columnCount(); ++col) {
        for (const auto& [appt, rect] : placeColumn(col))
            paintAppointment(p, *appt, rect);
    }
}

void DayView::paintAppointment(QPainter& p, const Appointment& appt, const QRect& rect) const
{
    const bool selected = selectedAppointment().get() == &appt;
    p.setPen(QPen(selected ? apptSelectedBorder : apptBorder, selected ? 2 : 1));
    p.setBrush(apptColor);
    p.drawRect(rect);
    p.fillRect(QRect(rect.left() + 1, rect.top() + 1, 4, rect.height() - 1), apptBorder);
    const QRect marks = AppointmentMarks::paint(p, appt, QPoint(rect.right() - 2, rect.top() + 3));
    const QLocale locale;
    const QString times = locale.toString(appt.startTime(), QLocale::ShortFormat) + QStringLiteral("-")
        + locale.toString(appt.endTime(), QLocale::ShortFormat);
    QRect text = rect.adjusted(8, 2, -3, -2);
    text.setRight(std::min(text.right(), marks.left() - 2));
    p.setPen(palette().windowText().color());
    p.save();
    p.setClipRect(rect.adjusted(1, 1, 0, 0), Qt::IntersectClip);
    const QString line = times + QChar(u' ') + appt.description();
    if (text.height() < 2 * fontMetrics().height())
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop, fontMetrics().elidedText(line, Qt::ElideRight, text.width()));
    else
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line);
    p.restore();
}

void DayView::paintHeader(QPainter& p) const
{
    const QRect header(0, 0, width(), headerHeight());
    p.fillRect(header, headerColor);
    p.setPen(gridColor);
    p.drawLine(header.bottomLeft(), header.bottomRight());
    for (int col = 0; col < columnCount(); ++col) {
        const QRect cell(columnLeft(col), 0, columnLeft(col + 1) - columnLeft(col), headerHeight());
        p.setPen(gridColor);
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(palette().windowText().color());
        p.drawText(cell, Qt::AlignCenter, QLocale().toString(columnDate(col), QLocale::ShortFormat));
    }
}
