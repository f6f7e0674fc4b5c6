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
    : QWidget(parent), manager_(manager), scroll_(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setMinimumSize(200, 150);
    connect(scroll_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&manager_, &ScheduleManager::appointmentsChanged, this, qOverload<>(&QWidget::update));
    updateScrollRange();
}

void DayView::setTemplate(const QString& schedName, QDate startDate, QDate endDate)
{
    schedName_ = schedName;
    startDate_ = startDate;
    endDate_ = endDate < startDate ? startDate : endDate;
    selectedAppt_.reset();
    if (!hasValidSelection())
        clearSelection();
    refresh();
}

int DayView::columnCount() const
{
    if (!startDate_.isValid())
        return 0;
    return int(startDate_.daysTo(endDate_)) + 1;
}

void DayView::setGranularity(int minutes)
{
    granularity_ = std::clamp(minutes, 1, minutesPerDay);
    clearSelection();
    updateScrollRange();
    update();
}

int DayView::rowCount() const { return (minutesPerDay + granularity_ - 1) / granularity_; }

QTime DayView::rowStartTime(int row) const { return QTime(0, 0).addSecs(60 * row * granularity_); }

QTime DayView::rowEndTime(int row) const
{
    const int minute = std::min((row + 1) * granularity_, minutesPerDay);
    return QTime(0, 0).addSecs(60 * minute);
}

int DayView::rowOfTime(QTime time) const { return std::min(minuteOf(time) / granularity_, rowCount() - 1); }

void DayView::setPrimeTime(QTime start, QTime end)
{
    primeStart_ = start;
    primeEnd_ = end;
    update();
}

bool DayView::isPrimeTime(int row) const
{
    const QTime start = rowStartTime(row);
    return start >= primeStart_ && start < primeEnd_;
}

bool DayView::hasValidSelection() const
{
    return anchor_.x() >= 0 && anchor_.y() >= 0 && current_.x() >= 0 && current_.y() >= 0
        && selEndColumn() < columnCount() && selEndRow() < rowCount();
}

void DayView::selectCells(int col1, int row1, int col2, int row2)
{
    anchor_ = QPoint(col1, row1);
    current_ = QPoint(col2, row2);
    if (!hasValidSelection()) {
        anchor_ = current_ = QPoint(-1, -1);
    }
    update();
    emit selectionChanged();
}

void DayView::clearSelection()
{
    anchor_ = current_ = QPoint(-1, -1);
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
    if (!selectedAppt_ || selectedAppt_->manager() == &manager_)
        return selectedAppt_;
    const AppointmentPtr current = manager_.appointment(selectedAppt_->id());
    return current && current->inSchedule(schedName_) ? current : nullptr;
}

void DayView::setSelectedAppointment(const AppointmentPtr& appt)
{
    selectedAppt_ = appt;
    update();
    emit selectionChanged();
}

void DayView::scrollToTime(QTime time)
{
    scroll_->setValue(rowOfTime(time) * rowHeight());
}

QTime DayView::topTime() const { return rowStartTime(scroll_->value() / rowHeight()); }

void DayView::gotoDate(QDate date)
{
    if (!date.isValid() || date == startDate_)
        return;
    emit dateChanging(date);
    const qint64 span = startDate_.isValid() ? startDate_.daysTo(endDate_) : 0;
    startDate_ = date;
    endDate_ = date.addDays(span);
    selectedAppt_.reset();
    refresh();
    emit dateChanged(date);
}

void DayView::nextDate() { gotoDate(startDate_.addDays(1)); }

void DayView::prevDate() { gotoDate(startDate_.addDays(-1)); }

void DayView::refresh()
{
    if (startDate_.isValid())
        manager_.ensureLoaded(startDate_, endDate_);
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
    return QRect(gutterWidth(), headerHeight(), width() - gutterWidth() - scroll_->width(),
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
    return headerHeight() - scroll_->value() + minute * rowHeight() / granularity_;
}

QRect DayView::cellRect(int col, int row) const
{
    const int top = headerHeight() - scroll_->value() + row * rowHeight();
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
    const int row = (y - headerHeight() + scroll_->value()) / rowHeight();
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
    // A short entry still gets the height of its text line; entries that
    // would then overlap share the column like any other overlap.
    const int lineMinutes = (fontMetrics().height() + 6) * granularity_ / rowHeight();
    const int shortest = std::max(lineMinutes, granularity_ / 2);
    for (const AppointmentPtr& appt : manager_.schedule(schedName_, date)) {
        const int from = appt->startDate() < date ? 0 : minuteOf(appt->startTime());
        int to = appt->endDate() > date ? minutesPerDay : minuteOf(appt->endTime());
        to = std::max(to, from + shortest);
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
    selectedAppt_ = appointmentAt(pos);
    if (extend && hasValidSelection())
        current_ = QPoint(col, row);
    else
        anchor_ = current_ = QPoint(col, row);
    update();
    emit selectionChanged();
}

void DayView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressAt(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier);
    dragging_ = hasValidSelection();
}

void DayView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint pos = event->position().toPoint();
    const QRect grid = gridRect();
    const int col = columnAt(std::clamp(pos.x(), grid.left(), grid.right()));
    const int row = rowAt(std::clamp(pos.y(), grid.top(), grid.bottom()));
    if (col < 0 || row < 0 || QPoint(col, row) == current_)
        return;
    current_ = QPoint(col, row);
    update();
    emit selectionChanged();
}

void DayView::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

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
    scroll_->setValue(scroll_->value() - event->angleDelta().y() / 120 * rowHeight() * 2);
    event->accept();
}

void DayView::resizeEvent(QResizeEvent*)
{
    const int barWidth = scroll_->sizeHint().width();
    scroll_->setGeometry(width() - barWidth, headerHeight(), barWidth, height() - headerHeight());
    updateScrollRange();
}

void DayView::updateScrollRange()
{
    const int visible = std::max(height() - headerHeight(), 0);
    const int total = rowCount() * rowHeight();
    scroll_->setRange(0, std::max(total - visible, 0));
    scroll_->setPageStep(visible);
    scroll_->setSingleStep(rowHeight());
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
