#include "reports/engine/ChartStream.h"

#include <QHash>

#include <algorithm>

namespace {

bool isIdentifier(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

QList<ChartSeries> ChartStream::series(const QByteArray& stream, const std::function<void(const QString&)>& unknown)
{
    static const QHash<QString, ChartSeries::Kind> kinds {
        {QStringLiteral("TBarSeries"), ChartSeries::Kind::Bar},
        {QStringLiteral("TLineSeries"), ChartSeries::Kind::Line},
        {QStringLiteral("TFastLineSeries"), ChartSeries::Kind::Line},
        {QStringLiteral("TPieSeries"), ChartSeries::Kind::Pie},
    };
    // A class name is a short string: its length in one byte, then its letters.
    QList<ChartSeries> out;
    for (qsizetype i = 0; i + 1 < stream.size(); ++i) {
        const int length = quint8(stream.at(i));
        if (length < 7 || length > 63 || i + 1 + length > stream.size() || stream.at(i + 1) != 'T')
            continue;
        const QByteArray name = stream.mid(i + 1, length);
        if (!name.endsWith("Series") || !std::all_of(name.cbegin(), name.cend(), isIdentifier))
            continue;
        ChartSeries series;
        series.className = QString::fromLatin1(name);
        const auto kind = kinds.constFind(series.className);
        series.drawn = kind != kinds.cend();
        if (series.drawn)
            series.kind = *kind;
        else if (unknown)
            unknown(series.className);
        out.append(series);
        i += length;
    }
    return out;
}
