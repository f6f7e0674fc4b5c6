#include "reports/engine/VerticalBands.h"

#include "reports/engine/TemplatePage.h"

#include <algorithm>

namespace {

int columnOrder(const TemplateBand& band)
{
    if (band.kind == TemplateBand::Kind::Header)
        return 0;
    if (band.kind == TemplateBand::Kind::Footer)
        return 2;
    return 1;
}

} // namespace

QStringList VerticalBands::cross(TemplatePage& page)
{
    QList<TemplateBand> columns = page.verticalBands;
    std::stable_sort(columns.begin(), columns.end(), [](const TemplateBand& a, const TemplateBand& b) {
        return a.left != b.left ? a.left < b.left : columnOrder(a) < columnOrder(b);
    });
    QStringList warnings;
    for (const TemplateBand& column : std::as_const(columns)) {
        if (!column.visible)
            continue;
        bool crossed = column.objects.isEmpty();
        for (TemplateBand& row : page.bands) {
            TemplateBand part = column;
            part.objects.clear();
            for (const TemplateObject& object : column.objects) {
                const qreal top = column.top + object.rect.top();
                if (top < row.top - 0.5 || top >= row.top + row.height - 0.5)
                    continue;
                TemplateObject placed = object;
                placed.rect.moveTop(top - row.top);
                part.objects.append(placed);
            }
            if (part.objects.isEmpty())
                continue;
            crossed = true;
            row.crossings.append(part);
        }
        if (!crossed)
            warnings << column.name;
    }
    return warnings;
}
