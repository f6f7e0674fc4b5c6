/*
 * Renders one template band for the current rows into page items placed relative to the band's
 * top-left corner. compile parses the text of each memo and barcode once, for the band and the
 * vertical bands crossing it, into a per-object ObjectState, and registers every aggregate call it
 * finds with the AggregateSet. render then evaluates those texts through memoText and
 * expressionText, grows or shrinks stretching memos, moves the objects below them, and emits items
 * through appendItems and appendCrossings. The states live in bands_, keyed by the band's address.
 * A band rendered without compile prints its objects' template text unchanged. Warnings go to the
 * WarningLog, tagged with the page name that render stores in page_.
 */
#include "reports/engine/BandRenderer.h"

#include "reports/engine/AggregateSet.h"
#include "reports/engine/BarcodeSymbol.h"
#include "reports/engine/DataScope.h"
#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/ExpressionParser.h"
#include "reports/engine/HtmlText.h"
#include "reports/engine/PageStructure.h"
#include "reports/engine/ReportDataset.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/engine/TemplateAttributes.h"
#include "reports/engine/TemplateBand.h"
#include "reports/engine/ValueFormatter.h"
#include "reports/engine/WarningLog.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace {

// Memos and system memos share all text handling; of the other kinds, only barcodes also carry a
// parsed text.
bool isMemo(const TemplateObject& o)
{
    return o.kind == TemplateObject::Kind::Memo || o.kind == TemplateObject::Kind::SysMemo;
}

// Whether a text holds a carriage return. Most texts are a name or a few
// words: looked through in place, without a call.
bool holdsCarriageReturn(const QString& text)
{
    // A text of 65 characters or more goes to QString::contains; shorter ones are walked here one
    // code unit at a time.
    if (text.size() > 64)
        return text.contains(QLatin1Char('\r'));
    const QChar* end = text.constData() + text.size();
    for (const QChar* c = text.constData(); c != end; ++c)
        if (c->unicode() == u'\r')
            return true;
    return false;
}

} // namespace

// Where an object ends up once the memos above it have stretched.
struct BandRenderer::Placed
{
    const TemplateObject* object = nullptr;
    ObjectState* state = nullptr;
    QString text;
    // The object's top within the band after it has moved; it starts at the drawn top.
    qreal top = 0;
    qreal height = 0;
    // How far the drawn height changed. It is negative only for a shrinking memo: drawn 20 high
    // with an empty text, it gets -20.
    qreal growth = 0;
};

// Both are held by reference, so they must outlive the renderer.
BandRenderer::BandRenderer(DataScope& scope, WarningLog& log)
    : scope_(scope)
    , log_(log)
{
}

std::vector<BandRenderer::ObjectState>& BandRenderer::statesOf(const TemplateBand& band)
{
    auto it = bands_.find(&band);
    if (it == bands_.end())
        it = bands_.emplace(&band, std::vector<ObjectState>(std::size_t(band.objects.size()))).first;
    return it->second;
}

void BandRenderer::compile(const TemplateBand& band, const PageStructure& structure, AggregateSet& aggregates)
{
    // The crossing bands are compiled with this band. Their aggregates are registered under this
    // band's name and default data band, because the lambda uses `band`, not `each`.
    QList<const TemplateBand*> bands {&band};
    for (const TemplateBand& crossing : band.crossings)
        bands.append(&crossing);
    for (const TemplateBand* each : std::as_const(bands)) {
        std::vector<ObjectState>& states = statesOf(*each);
        for (qsizetype i = 0; i < each->objects.size(); ++i) {
            const TemplateObject& object = each->objects.at(i);
            if (!isMemo(object) && object.kind != TemplateObject::Kind::Barcode)
                continue;
            QString text = object.text;
            // A field-bound object prints its field as an expression, e.g. dataSet Orders and
            // dataField Total become [Orders."Total"]. A barcode always does so when it is bound;
            // otherwise its own expression is unbracketed and wrapped again as one expression.
            if (!object.dataField.isEmpty() && !object.dataSet.isEmpty() && (text.isEmpty() || object.kind == TemplateObject::Kind::Barcode))
                text = QStringLiteral("[%1.\"%2\"]").arg(object.dataSet, object.dataField);
            else if (object.kind == TemplateObject::Kind::Barcode && !object.barcode.expression.trimmed().isEmpty())
                text = QStringLiteral("[%1]").arg(ExpressionParser::unbracket(object.barcode.expression));
            ObjectState& state = states[std::size_t(i)];
            state.hasText = true;
            state.text = MemoText::parse(text, object.allowExpressions);
            // Every node of every expression is visited, so that each aggregate nested in a larger
            // expression, as in [SUM(x) / COUNT(x)], is registered.
            for (const MemoText::Segment& segment : state.text.segments())
                if (segment.expression)
                    ExpressionEvaluator::visit(*segment.expression, [&](const ExprNode& node) {
                        if (ExpressionEvaluator::isAggregate(node))
                            aggregates.add(node, band.name, structure.defaultDataBand(band));
                    });
        }
    }
}

bool BandRenderer::usesVariable(const QString& name) const
{
    // Only compiled memos count, since a state gets hasText only in compile.
    return std::any_of(bands_.cbegin(), bands_.cend(), [&](const auto& entry) {
        return std::any_of(entry.second.cbegin(), entry.second.cend(),
                           [&](const ObjectState& state) { return state.hasText && state.text.usesVariable(name); });
    });
}

QString BandRenderer::expressionText(const MemoText::Segment& segment, const Operand& value,
                                     const TemplateObject& object, bool& mayBreakLines)
{
    // Starts true, so the source text returned on failure and a formatted or empty text are still
    // scanned for carriage returns.
    mayBreakLines = true;
    if (!value) {
        // A hostile expression may be megabytes long: the warning shows its start.
        const QString shown = segment.source.size() > 80 ? segment.source.left(80) + QStringLiteral("…") : segment.source;
        const QString what = segment.error.isEmpty() ? QStringLiteral("expression cannot be evaluated") : segment.error;
        log_.add(QStringLiteral("%1 %2: %3 (%4)").arg(what, shown, object.name, *page_));
        // A failed expression prints its own source as written, besides the warning.
        return segment.source;
    }
    // Zeros are hidden before any format applies, so a formatted zero also prints nothing.
    if (object.hideZeros && ValueFormatter::isZero(*value))
        return QString();
    if (object.displayFormat.isSet())
        return ValueFormatter::format(*value, object.displayFormat);
    const ExprNode& node = *segment.expression;
    // A field without a display format takes its dataset field format; only an unformatted value
    // that prints without line breaks spares the scan.
    if (node.kind == ExprNode::Kind::Field) {
        const QString& fieldFormat = scope_.fieldFormat(node);
        mayBreakLines = !fieldFormat.isEmpty() || !ValueFormatter::printsWithoutLineBreaks(*value);
        return ValueFormatter::withFieldFormat(*value, fieldFormat);
    }
    mayBreakLines = !ValueFormatter::printsWithoutLineBreaks(*value);
    return ValueFormatter::plain(*value);
}

const Highlight* BandRenderer::activeHighlight(const QList<Highlight>& highlights, const QString& owner)
{
    // Tried in order; the first condition that is true wins. A value such as 1 is not taken as
    // true: anything but a bool is logged and skipped, on every row it is tested.
    for (const Highlight& h : highlights) {
        const ExprPtr& condition = conditions_.of(h.condition);
        const auto value = condition ? ExpressionEvaluator::evaluate(*condition, scope_) : std::nullopt;
        if (!value || value->metaType().id() != QMetaType::Bool) {
            log_.add(QStringLiteral("highlight condition cannot be evaluated %1: %2 (%3)").arg(h.condition, owner, *page_));
            continue;
        }
        if (value->toBool())
            return &h;
    }
    return nullptr;
}

QString BandRenderer::memoText(const TemplateObject& object, ObjectState& state)
{
    // An object never compiled prints its template text as it stands.
    if (!state.hasText)
        return object.text;
    const QList<MemoText::Segment>& segments = state.text.segments();
    // The values first: values one of the last rows had print that row's text.
    QVarLengthArray<Operand, 4> values;
    bool comparable = !state.values.gaveUp();
    for (const MemoText::Segment& segment : segments)
        if (segment.isExpression) {
            // A segment without a parsed expression gets an empty operand; this makes the memo
            // incomparable, and expressionText later prints its source with a warning.
            values.append(segment.expression ? ExpressionEvaluator::operand(*segment.expression, scope_) : Operand());
            comparable = comparable && values.last() && RecentValues::comparable(*values.last());
        }
    // A text printed as it comes is not worth looking for.
    if (segments.size() == 1 && values.size() == 1 && values.first() && values.first()->typeId() == QMetaType::QString
        && !object.displayFormat.isSet())
        comparable = false;
    // A hit needs every value to be present, so no warning about a failed expression is skipped by
    // returning early.
    if (comparable)
        if (const QString* text = state.values.find(values))
            return *text;

    QString text;
    // Field values may bring Windows line ends.
    bool lineEnds = state.text.writesCarriageReturn();
    // Set by each expressionText call, so a part is searched only when the expression that made it
    // may bring a carriage return.
    bool mayBreak = false;
    const auto scan = [&](const QString& part) {
        lineEnds = lineEnds || (mayBreak && holdsCarriageReturn(part));
    };
    if (segments.size() == 1) {
        const MemoText::Segment& only = segments.first();
        // A single literal is returned as it is, sharing the parsed text's memory.
        text = only.isExpression ? expressionText(only, values.first(), object, mayBreak) : only.literal;
        scan(text);
    } else {
        // The texts of the values first, then the whole in one piece of memory.
        QVarLengthArray<QString, 8> texts;
        // Two passes: format the values while adding up the length, then reserve once. For
        // example, "Total: " (7) and "12.50" (5) make one allocation of 12.
        qsizetype length = 0;
        qsizetype next = 0;
        for (const MemoText::Segment& segment : segments) {
            if (segment.isExpression) {
                texts.append(expressionText(segment, values[next++], object, mayBreak));
                scan(texts.last());
                length += texts.last().size();
            } else {
                length += segment.literal.size();
            }
        }
        text.reserve(length);
        next = 0;
        for (const MemoText::Segment& segment : segments)
            text += segment.isExpression ? texts[next++] : segment.literal;
    }
    if (lineEnds) {
        // \r\n goes first, so a Windows line end becomes one \n rather than two; any lone \r that
        // remains then becomes \n.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    // May hand back an equal text from an earlier row, so that repeated texts share one buffer.
    text = state.recent.share(std::move(text));
    // Kept after normalisation and sharing, so a later hit returns the final text.
    if (comparable)
        state.values.keep(values, text);
    return text;
}

QString BandRenderer::RecentTexts::share(QString text)
{
    // A text shared already (a field's value as the dataset holds it) costs nothing more.
    if (!odds.worthIt() || !text.isDetached())
        return text;
    // A match is recorded as a hit and returned in place of the new copy.
    for (const QString& recent : texts)
        if (recent == text) {
            odds.record(true);
            return recent;
        }
    odds.record(false);
    // A miss overwrites the oldest of the four slots: after four misses next wraps back to 0.
    texts[next] = text;
    next = (next + 1) % std::size(texts);
    return text;
}

BandRenderer::Result BandRenderer::render(const TemplateBand& band, bool withItems)
{
    // Set first, because every warning below names the page; it points into the band, which must
    // outlive any later warning.
    page_ = &band.pageName;
    // A band that neither stretches nor shrinks is as tall as it was drawn.
    if (!withItems && !band.stretched && !band.canShrink) {
        Result result;
        result.height = band.height;
        return result;
    }
    // Rows are rendered one after another: the list of the last one lends its room.
    thread_local std::vector<Placed> spare;
    // The vector is swapped in from the thread's spare and swapped back on both returns below, so
    // its capacity carries over from row to row.
    std::vector<Placed> placed;
    placed.swap(spare);
    placed.clear();
    placed.reserve(std::size_t(band.objects.size()));
    // Remembers the winning highlight, so each condition is evaluated once per row and object.
    QHash<const TemplateObject*, const Highlight*> highlighted;
    std::vector<ObjectState>& states = statesOf(band);
    for (qsizetype i = 0; i < band.objects.size(); ++i) {
        const TemplateObject& object = band.objects.at(i);
        // Invisible objects neither print nor move the objects below them.
        if (!object.visible)
            continue;
        if (!object.highlights.isEmpty()) {
            const Highlight* h = activeHighlight(object.highlights, object.name);
            // A highlight can hide the object for this row; it then takes no place, so nothing
            // below follows it.
            if (h && !h->visible)
                continue;
            if (h)
                highlighted.insert(&object, h);
        }
        ObjectState& state = states[std::size_t(i)];
        Placed p {&object, &state, QString(), object.rect.top(), object.rect.height(), 0};
        // A barcode never stretches, so its text is needed only when printing.
        if (object.kind == TemplateObject::Kind::Barcode && !measuring_)
            p.text = memoText(object, state);
        if (isMemo(object)) {
            // A memo turned on its side keeps its frame: its text runs along the height.
            const bool stretches = (band.stretched || band.canShrink) && object.stretch != TemplateObject::Stretch::DontStretch
                                && object.style.rotation % 180 == 0;
            // While measuring, a text is still evaluated when it can change the band's height.
            if (stretches || !measuring_)
                p.text = memoText(object, state);
            if (stretches) {
                // In a band that can shrink a memo of its text's height shrinks too, an empty one away.
                const bool shrinks = band.canShrink && object.stretch == TemplateObject::Stretch::ActualHeight;
                // The needed height is the text's height plus the gap above and below. For
                // example, a text 30 high with gapY 2 needs 34; drawn 20 high, the memo grows by
                // 14.
                const qreal needed = p.text.isEmpty() && shrinks ? 0 : textHeights_.of(object, p.text) + 2 * object.style.gapY;
                p.growth = shrinks ? needed - object.rect.height() : qMax<qreal>(0, needed - object.rect.height());
                p.height += p.growth;
            }
        }
        placed.push_back(std::move(p));
    }

    Result result;
    result.items.swap(spareItems_);
    result.items.clear();
    // One more slot for the band's own box.
    result.items.reserve(qsizetype(placed.size()) + 1);
    result.height = band.height;
    if (band.stretched || band.canShrink) {
        // Objects below a stretched memo move down with it, in order of their
        // position. A band holds a few objects, mostly in that order already:
        // sorted by insertion, which keeps objects at one height in their order.
        for (std::size_t i = 1; i < placed.size(); ++i)
            for (std::size_t j = i; j > 0 && placed[j].object->rect.top() < placed[j - 1].object->rect.top(); --j)
                std::swap(placed[j], placed[j - 1]);
        // The space below the lowest object stays below it when the band grows.
        qreal lowest = 0;
        for (const Placed& p : std::as_const(placed))
            lowest = qMax(lowest, p.object->rect.bottom());
        // For example, a band 100 high whose lowest object ends at 90 keeps 10 below; if a memo
        // there grows by 30, the band becomes 130.
        const qreal padding = qMax<qreal>(0, band.height - lowest);
        // A shrinking band's height is rebuilt from its objects alone, so one with no visible
        // objects ends up 0 high.
        if (band.canShrink)
            result.height = 0;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            Placed& p = placed[i];
            const QRectF& r = p.object->rect;
            // Moved down by the most any object above it moved down; in a
            // band that can shrink, up with the nearest objects above it
            // when none of those above moved down.
            qreal down = 0;
            std::optional<qreal> nearest;
            qreal nearestBottom = -1;
            // DontShift objects skip the loop and stay where they were drawn.
            for (std::size_t j = 0; j < i && p.object->shift != TemplateObject::Shift::DontShift; ++j) {
                const Placed& above = placed[j];
                const QRectF& a = above.object->rect;
                // Only objects that start at or below the other's bottom, within half a unit,
                // count as being below it.
                if (r.top() < a.bottom() - 0.5)
                    continue;
                // How far the object above moved its bottom: its own move plus its growth.
                const qreal moved = above.top - a.top() + above.growth;
                const bool overlaps = r.left() < a.right() && a.left() < r.right();
                // Always-shifting objects follow any object above them; the others follow only
                // objects that overlap them horizontally.
                if (p.object->shift != TemplateObject::Shift::Always && !overlaps)
                    continue;
                down = qMax(down, moved);
                // nearest holds the move of the objects above with the lowest bottom; objects
                // whose bottoms lie within half a unit of each other give the largest move.
                if (a.bottom() > nearestBottom + 0.5) {
                    nearestBottom = a.bottom();
                    nearest = moved;
                } else if (a.bottom() > nearestBottom - 0.5) {
                    nearest = qMax(*nearest, moved);
                }
            }
            // For example, an overlapping memo above that grew by 14 moves this object down 14. In
            // a shrinking band, if it shrank by 20 and nothing above moved down, this object moves
            // up 20; qMin keeps nearest from ever moving it down.
            p.top += down > 0 || !band.canShrink ? down : qMin<qreal>(0, nearest.value_or(0));
            // A band that cannot shrink starts at its drawn height, so it never ends up shorter
            // than drawn.
            result.height = qMax(result.height, p.top + p.height + padding);
        }
        // This must follow the loop: MaxHeight objects reach down to the band's final bottom.
        for (Placed& p : placed)
            if (p.object->stretch == TemplateObject::Stretch::MaxHeight)
                p.height = qMax(p.height, result.height - p.top);
    }
    if (!withItems) {
        // The measuring path hands back only the height, returning the list's room for the next
        // row.
        spare.swap(placed);
        return result;
    }

    QColor bandFill = band.fill;
    // The band's highlight is tested only when items are wanted.
    if (const Highlight* h = band.highlights.isEmpty() ? nullptr : activeHighlight(band.highlights, band.name))
        if (h->applyFill)
            bandFill = h->fill;
    if (bandFill.isValid() || band.frame.sides) {
        PageItem box;
        box.kind = PageItem::Kind::Box;
        // Spans the band's full width at its final height, and is appended first so that it lies
        // under the objects.
        box.rect = QRectF(0, 0, band.width, result.height);
        box.setStyle(bandStyle(band, bandFill));
        result.items.append(box);
    }
    for (Placed& p : placed) {
        const TemplateObject& o = *p.object;
        // The text is moved out; the list is cleared before its next use.
        appendItems(o, *p.state, std::move(p.text),
                    QRectF(o.rect.left(), p.top, o.rect.width(), p.height), highlighted.value(&o), result.items);
    }
    // Crossings come last, over the band's own objects.
    appendCrossings(band, result.items);
    spare.swap(placed);
    return result;
}

void BandRenderer::recycle(QList<PageItem>&& items)
{
    // Keeps whichever list has more room, so the spare grows to the largest band seen.
    if (items.capacity() > spareItems_.capacity())
        spareItems_.swap(items);
}

void BandRenderer::appendItems(const TemplateObject& o, ObjectState& state, QString text, const QRectF& rect,
                               const Highlight* h, QList<PageItem>& out)
{
    if (o.kind == TemplateObject::Kind::Barcode) {
        if (measuring_)
            return;   // drawn as frames and texts, which do not decide where a band splits
        // A copy carries the final rect, because BarcodeSymbol takes a whole object.
        TemplateObject placed = o;
        placed.rect = rect;
        QString error;
        const QList<PageItem> symbol = BarcodeSymbol::items(placed, text, &error);
        if (!error.isEmpty())
            log_.add(QStringLiteral("%1: %2 (%3)").arg(error, o.name, *page_));
        out.append(symbol);
        return;
    }
    // Made where it stays: rows make many items.
    PageItem& item = out.emplaceBack();
    item.rect = rect;
    // Only a matching highlight calls editStyle, so other items keep the object's shared style.
    item.setStyle(styleOf(o, state));
    if (h) {
        if (h->applyFill)
            item.editStyle().fill = h->fill;
        if (h->applyFont)
            item.editStyle().font = h->font;
    }
    switch (o.kind) {
    case TemplateObject::Kind::Memo:
    case TemplateObject::Kind::SysMemo:
        item.kind = PageItem::Kind::Text;
        item.text = std::move(text);
        // The plain text stays as the item's text next to the HTML; unknown tags are logged on
        // every row.
        if (o.htmlTags) {
            const HtmlText::Result rich = HtmlText::convert(item.text);
            item.text = rich.plain;
            item.setHtml(rich.html);
            for (const QString& tag : rich.unknown)
                log_.add(QStringLiteral("HTML tag not shown %1: %2 (%3)").arg(tag, o.name, *page_));
        }
        break;
    case TemplateObject::Kind::Line:
        item.kind = PageItem::Kind::Line;   // along its frame's diagonal, or its one side when flat
        break;
    case TemplateObject::Kind::Shape:
        item.kind = PageItem::Kind::Box;
        item.shape = o.shape;   // framed all round by its style
        break;
    case TemplateObject::Kind::Picture:
        item.kind = PageItem::Kind::Picture;
        item.setImage(o.picture);
        item.setKeepAspectRatio(o.keepAspectRatio);
        item.setStretchPicture(o.stretchPicture);
        item.setCenterPicture(o.centerPicture);
        break;
    case TemplateObject::Kind::Barcode:
        break;   // made above
    case TemplateObject::Kind::Chart: {
        item.kind = PageItem::Kind::Picture;
        item.setKeepAspectRatio(false);
        // While measuring, a chart keeps its place and size but gets no image.
        if (measuring_)
            break;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ChartPainter::paint(chartSeries(o), rect.size(), o.style.font).save(&buffer, "PNG");
        item.setImage(png);
        break;
    }
    case TemplateObject::Kind::Placeholder: {
        // A thin frame with the object's name in it.
        item.kind = PageItem::Kind::Box;
        // Copies the box, its rect and style included, then drops the copy's frame so that only
        // the box draws it.
        PageItem name = item;
        name.kind = PageItem::Kind::Text;
        name.text = o.name;
        name.editStyle().frame.sides = 0;
        out.append(std::move(name));   // the frame's reference is gone from here on
        break;
    }
    }
}

const ItemStylePtr& BandRenderer::styleOf(const TemplateObject& object, ObjectState& state)
{
    if (!state.style) {
        ItemStylePtr style = makeItemStyle(object.style);
        // Shapes are framed on all four sides, whatever sides the template sets.
        if (object.kind == TemplateObject::Kind::Shape)
            style->style.frame.sides = FrameLeft | FrameRight | FrameTop | FrameBottom;
        state.style = std::move(style);
    }
    return state.style;
}

ItemStylePtr BandRenderer::bandStyle(const TemplateBand& band, const QColor& fill)
{
    auto it = bandStyles_.constFind(&band);
    // The cached style is reused only while the fill matches. A highlight's fill gets a new style
    // on each row and is never cached, so the band's own style stays cached.
    if (it == bandStyles_.cend() || (*it)->style.fill != fill) {
        ItemStylePtr style = makeItemStyle();
        style->style.fill = fill;
        style->style.frame = band.frame;
        // The band's own fill is kept for the rows to come; a highlighted one is the row's own.
        if (fill != band.fill)
            return style;
        it = bandStyles_.insert(&band, std::move(style));
    }
    return *it;
}

std::optional<QVariant> BandRenderer::evaluateSource(const QString& source, const QString& owner)
{
    const ExprPtr& expression = conditions_.of(source);
    // Sources that do not parse and values that cannot be evaluated both end as a logged warning.
    const auto value = expression ? ExpressionEvaluator::evaluate(*expression, scope_) : std::nullopt;
    if (!value)
        log_.add(QStringLiteral("expression cannot be evaluated %1: %2 (%3)").arg(source, owner, *page_));
    return value;
}

QList<ChartPainter::Series> BandRenderer::chartSeries(const TemplateObject& object)
{
    QList<ChartPainter::Series> out;
    for (int index = 0; index < object.chart.series.size(); ++index) {
        const ChartSeries& source = object.chart.series.at(index);
        if (!source.drawn)
            continue;
        // A series keeps its colour when one before it is left out.
        ChartPainter::Series series;
        series.kind = source.kind;
        // The colour is the series' index in the full list, counting series that are not drawn.
        series.color = index;
        if (source.fixedData) {
            // Fixed values are lists separated by semicolons.
            series.labels = source.xSource.split(QLatin1Char(';'));
            for (const QString& v : source.ySource.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const auto number = TemplateAttributes::parseNumber(v.trimmed());
                if (!number)
                    log_.add(QStringLiteral("chart value not a number %1: %2 (%3)").arg(v, object.name, *page_));
                series.values.append(number.value_or(0));
            }
        } else if (ReportDataset* ds = scope_.dataset(source.dataSet)) {
            // The chart reads every row of its dataset, not just this band's rows; the current row
            // is restored afterwards, so the band goes on printing the row it was at.
            const int current = scope_.currentRow(ds);
            for (int row = 0; row < ds->rowCount(); ++row) {
                scope_.setCurrentRow(ds, row);
                const auto label = evaluateSource(source.xSource, object.name);
                const auto value = evaluateSource(source.ySource, object.name);
                series.labels.append(label ? ValueFormatter::plain(*label) : QString());
                bool ok = false;
                const double number = value ? value->toDouble(&ok) : 0;
                // A value that is not a number plots as 0, without a warning.
                series.values.append(ok ? number : 0);
            }
            scope_.setCurrentRow(ds, current);
        } else {
            log_.add(QStringLiteral("chart dataset not found %1: %2 (%3)").arg(source.dataSet, object.name, *page_));
        }
        out.append(series);
    }
    return out;
}

void BandRenderer::appendCrossings(const TemplateBand& band, QList<PageItem>& out)
{
    if (band.crossings.isEmpty())
        return;
    // Columns start at the leftmost crossing and then lie side by side, each one where the one
    // before ended, whatever its own left.
    qreal x = band.crossings.first().left;
    for (const TemplateBand& c : band.crossings)
        x = qMin(x, c.left);
    bool cut = false;
    for (const TemplateBand& crossing : band.crossings) {
        // A data crossing that names a dataset which cannot be found is logged and left out. One
        // that names no dataset repeats its rowCount times, and any other crossing prints once.
        ReportDataset* ds = crossing.isData() && !crossing.dataSet.isEmpty() ? scope_.dataset(crossing.dataSet) : nullptr;
        if (crossing.isData() && !crossing.dataSet.isEmpty() && !ds) {
            log_.add(QStringLiteral("dataset not found %1: %2 (%3)").arg(crossing.dataSet, crossing.name, *page_));
            continue;
        }
        const int rows = ds ? ds->rowCount() : crossing.isData() ? crossing.rowCount : 1;
        const int current = ds ? scope_.currentRow(ds) : 0;
        for (int row = 0; row < rows; ++row) {
            if (ds)
                scope_.setCurrentRow(ds, row);
            // A column whose filter is false is left out; one that says nothing stays.
            if (!crossing.filter.trimmed().isEmpty()) {
                const auto keep = evaluateSource(crossing.filter, crossing.name);
                // Only a false bool drops a column. A filter that cannot be evaluated (logged) or
                // that gives something other than a bool keeps it.
                if (keep && keep->metaType().id() == QMetaType::Bool && !keep->toBool())
                    continue;
            }
            // Columns past the page's right edge are not printed.
            if (x + crossing.width > band.left + band.width + 0.5) {
                cut = true;
                break;
            }
            if (crossing.fill.isValid() || crossing.frame.sides) {
                PageItem box;
                box.kind = PageItem::Kind::Box;
                // Column boxes take the band's drawn height, not its stretched height.
                box.rect = QRectF(x, 0, crossing.width, band.height);
                box.setStyle(bandStyle(crossing, crossing.fill));
                out.append(box);
            }
            std::vector<ObjectState>& states = statesOf(crossing);
            for (qsizetype i = 0; i < crossing.objects.size(); ++i) {
                const TemplateObject& object = crossing.objects.at(i);
                if (!object.visible)
                    continue;
                const bool hasText = isMemo(object) || object.kind == TemplateObject::Kind::Barcode;
                ObjectState& state = states[std::size_t(i)];
                // Crossing objects take no highlight and do not stretch; their texts are evaluated
                // against the column's row.
                const QString text = hasText && !measuring_ ? memoText(object, state) : QString();
                appendItems(object, state, text, object.rect.translated(x, 0), nullptr, out);
            }
            x += crossing.width;
        }
        if (ds)
            scope_.setCurrentRow(ds, current);
    }
    if (cut)
        log_.add(QStringLiteral("vertical band columns past the page edge not shown: %1 (%2)").arg(band.name, *page_));
}
