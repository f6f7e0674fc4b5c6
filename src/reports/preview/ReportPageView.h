#pragma once

#include <QRectF>
#include <QWidget>

struct PreparedReport;

// Shows one page of a prepared report at a zoom, with an optional highlight
// (the last match of a search).
class ReportPageView : public QWidget
{
public:
    static constexpr int Margin = 12;

    explicit ReportPageView(QWidget* parent = nullptr);

    void setReport(const PreparedReport* report);
    void setPage(int index);
    void setZoom(qreal zoom);
    void setHighlight(const QRectF& rect);   // in report pixels; empty: none

    int page() const { return page_; }
    qreal zoom() const { return zoom_; }
    QRectF highlight() const { return highlight_; }
    // The size of the current page in report pixels (A4 when there is none).
    QSizeF pageSize() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PreparedReport* report_ = nullptr;
    int page_ = 0;
    qreal zoom_ = 1.0;
    QRectF highlight_;
};
