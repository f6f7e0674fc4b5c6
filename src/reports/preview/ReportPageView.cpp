#include "reports/preview/ReportPageView.h"

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportRenderer.h"

#include <QPainter>
#include <QtMath>

ReportPageView::ReportPageView(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
}

void ReportPageView::setReport(const PreparedReport* report)
{
    report_ = report;
    page_ = 0;
    highlight_ = QRectF();
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setPage(int index)
{
    page_ = index;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setZoom(qreal zoom)
{
    zoom_ = zoom;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setHighlight(const QRectF& rect)
{
    highlight_ = rect;
    update();
}

QSizeF ReportPageView::pageSize() const
{
    if (report_ && page_ >= 0 && page_ < report_->pages.size())
        return report_->pages.at(page_).sizePx();
    return PreparedPage().sizePx();
}

QSize ReportPageView::sizeHint() const
{
    const QSizeF size = pageSize() * zoom_;
    return QSize(qCeil(size.width()) + 2 * Margin, qCeil(size.height()) + 2 * Margin);
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!report_ || page_ < 0 || page_ >= report_->pages.size())
        return;
    const QSizeF size = pageSize() * zoom_;
    const QRectF paper(Margin, Margin, size.width(), size.height());
    painter.fillRect(paper.translated(3, 3), QColor(0x40, 0x40, 0x40));
    painter.fillRect(paper, Qt::white);

    painter.save();
    painter.translate(paper.topLeft());
    painter.scale(zoom_, zoom_);
    painter.setClipRect(QRectF(QPointF(0, 0), pageSize()));
    ReportRenderer::paintPage(painter, report_->pages.at(page_));
    if (!highlight_.isEmpty()) {
        painter.setPen(QPen(QColor(0xE0, 0x60, 0x00), 1.5));
        painter.setBrush(QColor(0xFF, 0xD0, 0x00, 0x70));
        painter.drawRect(highlight_);
    }
    painter.restore();
}
