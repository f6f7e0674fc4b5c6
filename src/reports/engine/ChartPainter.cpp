#include "reports/engine/ChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// A step of 1, 2 or 5 times a power of ten giving about `parts` parts of the range.
double niceStep(double range, int parts)
{
    if (range <= 0)
        return 1;
    const double raw = range / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

QString number(double v)
{
    return QString::number(v, 'g', 10);
}

void paintPie(QPainter& p, const ChartPainter::Series& s, const QRectF& area, const QFontMetricsF& metrics)
{
    double total = 0;
    for (double v : s.values)
        total += qMax(0.0, v);
    const qreal legendWidth = qMin(area.width() * 0.4, [&] {
        qreal widest = 0;
        for (const QString& label : s.labels)
            widest = qMax(widest, metrics.horizontalAdvance(label));
        return widest + metrics.height() + 8;
    }());
    const qreal side = qMax<qreal>(0, qMin(area.width() - legendWidth, area.height()) - 8);
    const QRectF pie(area.left() + 4, area.top() + (area.height() - side) / 2, side, side);
    // Slices clockwise from twelve o'clock.
    double start = 90;
    for (int i = 0; i < s.values.size() && total > 0; ++i) {
        const double span = -360.0 * qMax(0.0, s.values.at(i)) / total;
        p.setBrush(ChartPainter::color(i));
        p.setPen(QPen(Qt::white, 1));
        p.drawPie(pie, qRound(start * 16), qRound(span * 16));
        start += span;
    }
    qreal y = area.top() + 4;
    const qreal x = pie.right() + 8;
    for (int i = 0; i < s.labels.size() && y + metrics.height() <= area.bottom(); ++i, y += metrics.height() + 2) {
        p.fillRect(QRectF(x, y + 2, metrics.height() - 4, metrics.height() - 4), ChartPainter::color(i));
        p.setPen(Qt::black);
        p.drawText(QRectF(x + metrics.height(), y, area.right() - x - metrics.height(), metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, s.labels.at(i));
    }
}

void paintAxes(QPainter& p, const QList<ChartPainter::Series>& series, const QRectF& area, const QFontMetricsF& metrics)
{
    QStringList categories;
    double low = 0, high = 0;
    for (const ChartPainter::Series& s : series) {
        if (s.labels.size() > categories.size())
            categories = s.labels;
        for (double v : s.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    const int count = int(categories.size());
    if (count == 0)
        return;
    const double step = niceStep(high - low, 5);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    if (high <= low)
        high = low + step;

    qreal labelWidth = 0;
    for (double v = low; v <= high + step / 2; v += step)
        labelWidth = qMax(labelWidth, metrics.horizontalAdvance(number(v)));
    const QRectF plot = area.adjusted(labelWidth + 8, metrics.height() / 2, -4, -(metrics.height() + 4));
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };

    // Grid lines and value labels.
    p.setFont(p.font());
    for (double v = low; v <= high + step / 2; v += step) {
        const qreal y = yOf(v);
        p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0.5));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), y - metrics.height() / 2, labelWidth + 4, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, number(v));
    }
    const qreal slot = plot.width() / count;
    for (int i = 0; i < count; ++i)
        p.drawText(QRectF(plot.left() + i * slot, plot.bottom() + 2, slot, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, categories.at(i));

    // Bars side by side in each category, then lines over them.
    QList<int> bars;
    for (int i = 0; i < series.size(); ++i)
        if (series.at(i).kind == ChartSeries::Kind::Bar)
            bars.append(i);
    const qreal group = slot * 0.7;
    for (int b = 0; b < bars.size(); ++b) {
        const ChartPainter::Series& s = series.at(bars.at(b));
        p.setPen(Qt::NoPen);
        p.setBrush(ChartPainter::color(s.color));
        const qreal width = group / bars.size();
        for (int i = 0; i < s.values.size() && i < count; ++i) {
            const qreal left = plot.left() + i * slot + (slot - group) / 2 + b * width;
            p.drawRect(QRectF(QPointF(left, yOf(std::max(0.0, s.values.at(i)))), QPointF(left + width, yOf(std::min(0.0, s.values.at(i))))));
        }
    }
    for (int n = 0; n < series.size(); ++n) {
        const ChartPainter::Series& s = series.at(n);
        if (s.kind != ChartSeries::Kind::Line)
            continue;
        QPainterPath path;
        for (int i = 0; i < s.values.size() && i < count; ++i) {
            const QPointF point(plot.left() + (i + 0.5) * slot, yOf(s.values.at(i)));
            i == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ChartPainter::color(s.color), 2));
        p.drawPath(path);
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    p.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
}

} // namespace

QColor ChartPainter::color(int index)
{
    static const QRgb palette[] = {0x4472C4, 0xED7D31, 0x70AD47, 0xFFC000, 0x5B9BD5, 0xA5A5A5, 0x9E480E, 0x264478};
    return QColor::fromRgb(palette[index % int(std::size(palette))]);
}

QImage ChartPainter::paint(const QList<Series>& series, const QSizeF& size, const FontSpec& font, int scale)
{
    const QSize pixels(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    p.setFont(font.toFont());
    const QFontMetricsF metrics(font.toFont());
    const QRectF area(QPointF(0, 0), size);
    const auto pie = std::find_if(series.cbegin(), series.cend(), [](const Series& s) { return s.kind == ChartSeries::Kind::Pie; });
    if (pie != series.cend())
        paintPie(p, *pie, area, metrics);
    else
        paintAxes(p, series, area, metrics);
    return image;
}
