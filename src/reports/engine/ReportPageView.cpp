/*
 * Draws one page of a prepared report at a zoom factor, as a shadowed white sheet on a grey
 * ground, to sit inside a scroll area. Each setter stores its value, then updates the size hint
 * and resizes the widget so the scroll area sees the new extent. paintEvent scales the painter, so
 * the renderer and the highlight both work in unzoomed page pixels.
 */
#include "reports/engine/ReportPageView.h"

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
    m_report = report;
    // A new report always opens at its first page, with no highlight left from the previous one.
    m_page = 0;
    m_highlight = QRectF();
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setPage(int index)
{
    m_page = index;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setZoom(qreal zoom)
{
    m_zoom = zoom;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setHighlight(const QRectF& rect)
{
    m_highlight = rect;
    update();
}

QSizeF ReportPageView::pageSize() const
{
    if (m_report && m_page >= 0 && m_page < m_report->pages.size())
        return m_report->pages.at(m_page).sizePx();
    return PreparedPage().sizePx();
}

QSize ReportPageView::sizeHint() const
{
    const QSizeF size = pageSize() * m_zoom;
    return QSize(qCeil(size.width()) + 2 * Margin, qCeil(size.height()) + 2 * Margin);
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!m_report || m_page < 0 || m_page >= m_report->pages.size())
        return;
    const QSizeF size = pageSize() * m_zoom;
    const QRectF paper(Margin, Margin, size.width(), size.height());
    painter.fillRect(paper.translated(3, 3), QColor(0x40, 0x40, 0x40));
    painter.fillRect(paper, Qt::white);

    painter.save();
    painter.translate(paper.topLeft());
    painter.scale(m_zoom, m_zoom);
    // Items reaching past the paper are cut at its edge instead of spilling onto the grey.
    painter.setClipRect(QRectF(QPointF(0, 0), pageSize()));
    ReportRenderer::paintPage(painter, m_report->pages.at(m_page));
    if (!m_highlight.isEmpty()) {
        painter.setPen(QPen(QColor(0xE0, 0x60, 0x00), 1.5));
        painter.setBrush(QColor(0xFF, 0xD0, 0x00, 0x70));
        painter.drawRect(m_highlight);
    }
    painter.restore();
}
