#pragma once

#include "reports/engine/ChartPainter.h"
#include "reports/engine/MemoText.h"
#include "reports/engine/PageItem.h"
#include "reports/engine/RecentValues.h"
#include "reports/engine/SourceExpressions.h"
#include "reports/engine/TextHeights.h"

#include <QHash>
#include <QList>

#include <optional>
#include <unordered_map>
#include <vector>

class AggregateSet;
class DataScope;
class PageStructure;
class WarningLog;
struct Highlight;
struct TemplateBand;
struct TemplateObject;

// Turns a band into positioned items for the current rows: fills in the
// memos' expressions, stretches word-wrapped memos of a stretched band and
// moves the objects below them down.
class BandRenderer
{
public:
    struct Result
    {
        qreal height = 0;
        QList<PageItem> items;   // relative to the band's top-left corner
    };

    BandRenderer(DataScope& scope, WarningLog& log);

    // Parses the band's memos once and registers their aggregates.
    void compile(const TemplateBand& band, const PageStructure& structure, AggregateSet& aggregates);
    bool usesVariable(const QString& name) const;

    // Without items the result has only the band's height: what a measuring
    // pass needs of a band that is not kept with others and fits its page.
    Result render(const TemplateBand& band, bool withItems = true);
    // The items of a result once they are on their page: their room serves
    // the next band, so that rendering a row allocates no list.
    void recycle(QList<PageItem>&& items);

    // While measuring, bands are rendered only for their heights and the
    // places of their items: texts that cannot stretch their band, barcodes
    // and charts are left empty.
    void setMeasuring(bool measuring) { measuring_ = measuring; }

private:
    struct ObjectState;
    struct Placed;
    // The states of a band's objects, in the band's order.
    std::vector<ObjectState>& statesOf(const TemplateBand& band);
    QString memoText(const TemplateObject& object, ObjectState& state);
    // An expression's text for its value, or its source when it has none.
    // `mayBreakLines` says whether the text may hold a carriage return: a
    // text value or a format may bring one, a number or a date printed
    // plainly cannot.
    QString expressionText(const MemoText::Segment& segment, const Operand& value,
                           const TemplateObject& object, bool& mayBreakLines);
    // The first highlight whose condition holds for the current row, or null.
    const Highlight* activeHighlight(const QList<Highlight>& highlights, const QString& owner);
    // The items an object prints as, in `rect` (relative to the band).
    void appendItems(const TemplateObject& object, ObjectState& state, QString text, const QRectF& rect,
                     const Highlight* highlight, QList<PageItem>& out);
    // The style the items of an object share, and that of a band's fill and frame.
    const ItemStylePtr& styleOf(const TemplateObject& object, ObjectState& state);
    ItemStylePtr bandStyle(const TemplateBand& band, const QColor& fill);
    // The parts of vertical bands crossing the band, column after column from the left.
    void appendCrossings(const TemplateBand& band, QList<PageItem>& out);
    // A chart's series with their values: fixed, or from every row of their dataset.
    QList<ChartPainter::Series> chartSeries(const TemplateObject& object);
    std::optional<QVariant> evaluateSource(const QString& source, const QString& owner);

    // The last texts a memo printed: rows repeat theirs (a status, the line
    // numbers of a short list), and a repeated text made anew is kept once.
    // A memo whose texts seldom repeat stops looking.
    struct RecentTexts
    {
        QString texts[4];
        int next = 0;
        RecentValues::Odds odds;
        QString share(QString text);
    };

    // What the renderer keeps of an object between rows, found once per
    // band and row: its parsed text (memos and barcodes), its recent values
    // and texts, and the style its items share.
    struct ObjectState
    {
        bool hasText = false;
        MemoText text;
        RecentValues values;
        RecentTexts recent;
        ItemStylePtr style;   // made on first use
    };

    DataScope& scope_;
    WarningLog& log_;
    // Node-based: the states of a band stay where they are while other bands are added.
    std::unordered_map<const TemplateBand*, std::vector<ObjectState>> bands_;
    QHash<const TemplateBand*, ItemStylePtr> bandStyles_;
    SourceExpressions conditions_;   // highlight conditions, chart sources and column filters
    TextHeights textHeights_;
    QList<PageItem> spareItems_;
    const QString* page_ = &noPage_;   // the template page of the band being rendered, for warnings
    const QString noPage_;
    bool measuring_ = false;
};
