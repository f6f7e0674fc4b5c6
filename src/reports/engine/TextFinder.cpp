#include "reports/engine/TextFinder.h"

#include "reports/engine/PreparedReport.h"

#include <QLocale>

std::optional<TextFinder::Hit> TextFinder::next(const PreparedReport& report, const QString& text, Hit after)
{
    if (text.isEmpty() || report.pages.isEmpty())
        return std::nullopt;
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = turkish.toLower(text);

    // Every item once, starting right after the given one.
    QList<Hit> order;
    for (int p = 0; p < report.pages.size(); ++p)
        for (int i = 0; i < report.pages.at(p).items.size(); ++i)
            order.append(Hit {p, i});
    qsizetype start = order.indexOf(after) + 1;
    for (qsizetype n = 0; n < order.size(); ++n) {
        const Hit hit = order.at((start + n) % order.size());
        const PageItem& item = report.pages.at(hit.page).items.at(hit.item);
        if (item.kind == PageItem::Kind::Text && turkish.toLower(item.text).contains(wanted))
            return hit;
    }
    return std::nullopt;
}

std::optional<TextFinder::Hit> TextFinder::first(const PreparedReport& report, const QString& text)
{
    return next(report, text, Hit {-1, -1});
}
