#include "reports/engine/PageComposer.h"

#include "reports/engine/DataScope.h"
#include "reports/engine/PageStructure.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/TemplatePage.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {
constexpr qreal PxPerMm = 96.0 / 25.4;
}

PageComposer::PageComposer(PreparedReport& out, BandRenderer& renderer, DataScope& scope)
    : out_(out)
    , renderer_(renderer)
    , scope_(scope)
{
}

qreal PageComposer::bodyBottom() const
{
    const TemplateBand* footer = structure_->pageFooter();
    return bottom_ - (footer && footer->visible ? footer->height : 0);
}

void PageComposer::startTemplatePage(const TemplatePage& page, const PageStructure& structure)
{
    page_ = &page;
    structure_ = &structure;
    left_ = page.leftMargin * PxPerMm;
    top_ = page.topMargin * PxPerMm;
    bottom_ = (page.paperHeight - page.bottomMargin) * PxPerMm;
    repeating_.clear();
    if (page.resetPageNumbers && !out_.pages.isEmpty())
        restartPending_ = true;
    templateFirst_ = out_.pages.size();
    openPage(true);
}

void PageComposer::finishTemplatePage()
{
    closePage(true);
    recordedLast_.append(out_.pages.size() - 1);
    page_ = nullptr;
}

void PageComposer::openPage(bool first)
{
    PreparedPage page;
    page.paperMm = QSizeF(page_->paperWidth, page_->paperHeight);
    page.landscape = page_->landscape;
    if (!out_.pages.isEmpty()) {
        QList<PageItem>& previous = out_.pages.last().items;
        if (measuring_) {
            // The closed page's room serves the next one.
            page.items.swap(previous);
            page.items.clear();
        } else {
            // Pages of a report are much alike: room for as many items as the fullest one had.
            mostItems_ = qMax(mostItems_, previous.size());
            page.items.reserve(mostItems_);
        }
    }
    out_.pages.append(std::move(page));
    const qsizetype index = out_.pages.size() - 1;
    if (restartPending_) {
        pageBase_ = index;
        restartPending_ = false;
    }
    numbers_.append(static_cast<int>(index - pageBase_ + 1));
    scope_.setPage(numbers_.last());
    if (index < totals_.size())
        scope_.setTotalPages(totals_.at(index));
    y_ = top_;
    bodyStarted_ = false;
    firstOfTemplate_ = first;
    if (pageStarted_)
        pageStarted_();
    putLayers(false);

    const TemplateBand* title = first ? structure_->title() : nullptr;
    const TemplateBand* header = structure_->pageHeader();
    if (title && page_->titleBeforeHeader)
        place(*title);
    if (header && header->visible && (!first || header->printOnFirstPage)
        && (header->printOnLastPage || !onLastPage())) {
        BandRenderer::Result rendered = renderer_.render(*header);
        const qreal height = rendered.height;
        put(*header, std::move(rendered), y_);
        y_ += height;
    }
    if (title && !page_->titleBeforeHeader)
        place(*title);
    for (const TemplateBand* repeated : std::as_const(repeating_)) {
        if (!repeated->printOnLastPage && onLastPage())
            continue;
        BandRenderer::Result rendered = renderer_.render(*repeated);
        const qreal height = rendered.height;
        put(*repeated, std::move(rendered), y_);
        y_ += height;
    }
    if (keepDepth_ > 0) {
        // A kept block going on over a page break starts afresh here.
        keepPage_ = out_.pages.size() - 1;
        keepItem_ = out_.pages.last().items.size();
        keepY_ = y_;
        keepHadBody_ = false;
    }
}

bool PageComposer::onFirstPage() const
{
    return out_.pages.size() - 1 == templateFirst_;
}

bool PageComposer::onLastPage() const
{
    return knownLast_.contains(out_.pages.size() - 1);
}

void PageComposer::restartPageNumbers()
{
    const qsizetype index = out_.pages.size() - 1;
    if (index == pageBase_)
        return;
    if (bodyStarted_) {
        restartPending_ = true;
        return;
    }
    out_.pages.removeLast();
    numbers_.removeLast();
    restartPending_ = true;
    openPage(firstOfTemplate_);
}

QList<int> PageComposer::pageTotals() const
{
    QList<int> totals(numbers_.size());
    int runEnd = static_cast<int>(numbers_.size());
    for (qsizetype i = numbers_.size() - 1; i >= 0; --i) {
        totals[i] = runEnd - static_cast<int>(i) + numbers_.at(i) - 1;
        if (numbers_.at(i) == 1)
            runEnd = static_cast<int>(i);
    }
    return totals;
}

void PageComposer::beginKeep()
{
    if (keepDepth_++ > 0)
        return;
    keepPage_ = out_.pages.size() - 1;
    keepItem_ = out_.pages.last().items.size();
    keepY_ = y_;
    keepHadBody_ = bodyStarted_;
}

void PageComposer::endKeep()
{
    if (keepDepth_ > 0)
        --keepDepth_;
}

bool PageComposer::carriesKept() const
{
    return keepDepth_ > 0 && keepHadBody_ && keepPage_ == out_.pages.size() - 1;
}

void PageComposer::turnPage()
{
    if (!carriesKept()) {
        closePage(false);
        openPage(false);
        return;
    }
    const qsizetype from = out_.pages.size() - 1;
    QList<PageItem>& items = out_.pages.last().items;
    const QList<PageItem> moved = items.mid(keepItem_);
    items.resize(keepItem_);
    const qreal oldTop = keepY_;
    const qreal height = y_ - keepY_;
    closePage(false);
    openPage(false);
    const qreal dy = y_ - oldTop;
    for (PageItem item : moved) {
        item.translate(0, dy);
        out_.pages.last().items.append(item);
    }
    for (OutlineEntry& entry : out_.outline) {
        if (entry.page == from && entry.y >= oldTop - 0.01) {
            entry.page = static_cast<int>(out_.pages.size() - 1);
            entry.y += dy;
        }
    }
    y_ += height;
    bodyStarted_ = bodyStarted_ || !moved.isEmpty();
}

void PageComposer::closePage(bool last)
{
    const TemplateBand* footer = structure_->pageFooter();
    if (footer && footer->visible && !(firstOfTemplate_ && !footer->printOnFirstPage)
        && !(last && !footer->printOnLastPage)) {
        BandRenderer::Result rendered = renderer_.render(*footer);
        const qreal y = bottom_ - rendered.height;
        put(*footer, std::move(rendered), y);
    }
    putLayers(true);
}

void PageComposer::putLayers(bool onTop)
{
    for (const TemplateBand& layer : page_->layers)
        if (layer.visible && layer.printOnTop == onTop)
            put(layer, renderer_.render(layer), top_ + layer.top);
}

void PageComposer::put(const TemplateBand& band, BandRenderer::Result&& rendered, qreal y)
{
    // A measuring pass keeps only what a block kept together may have to move.
    if (measuring_ && keepDepth_ == 0) {
        renderer_.recycle(std::move(rendered.items));
        if (bandPrinted_)
            bandPrinted_(band);
        return;
    }
    const QPointF offset(left_ + band.left, y);
    for (PageItem& item : rendered.items)
        item.translate(offset);
    // Moved over in one go; the list keeps its room for the next band.
    out_.pages.last().items.append(std::move(rendered.items));
    renderer_.recycle(std::move(rendered.items));
    if (bandPrinted_)
        bandPrinted_(band);
}

void PageComposer::place(const TemplateBand& band, const std::optional<QString>& outline, int level)
{
    if (!band.visible) {
        const TemplateBand* child = band.printChildIfInvisible ? structure_->child(band) : nullptr;
        if (child && childDepth_ < 32) {
            ++childDepth_;
            place(*child);
            --childDepth_;
        }
        return;
    }
    // Data rows and group headers start their pages where the builder says (not the first of a run).
    if (band.startNewPage && !band.isData() && band.kind != TemplateBand::Kind::GroupHeader)
        breakPage();
    const bool keepChild = band.keepChild && structure_->child(band) && childDepth_ < 32;
    if (keepChild)
        beginKeep();
    // A measuring pass needs only the heights of bands that are not kept
    // with others and fit their page.
    bool withItems = !measuring_ || keepDepth_ > 0;
    BandRenderer::Result rendered = renderer_.render(band, withItems);
    const bool fits = y_ + rendered.height <= bodyBottom() + 0.01;
    // A band that may split starts here unless hardly a line's room is left
    // or it belongs to a block kept together.
    if (bodyStarted_ && !fits && (carriesKept() || !(band.allowSplit && bodyBottom() - y_ > 20))) {
        turnPage();
        withItems = !measuring_ || keepDepth_ > 0;
        rendered = renderer_.render(band, withItems);
    }
    if ((!band.printOnFirstPage && onFirstPage()) || (!band.printOnLastPage && onLastPage())) {
        if (keepChild)
            endKeep();
        return;
    }
    if (outline)
        out_.outline.append(OutlineEntry {*outline, static_cast<int>(out_.pages.size() - 1), y_, level});
    // Taller than the room left: as much as fits here, the rest on the next
    // pages, cut where its items allow.
    if (!withItems && y_ + rendered.height > bodyBottom() + 0.01)
        rendered = renderer_.render(band);
    while (y_ + rendered.height > bodyBottom() + 0.01) {
        BandRenderer::Result rest = putPart(band, rendered);
        if (rest.height >= rendered.height - 0.01)
            break;   // nothing fitted even on a fresh page: print it whole
        turnPage();
        rendered = std::move(rest);
    }
    const qreal height = rendered.height;
    put(band, std::move(rendered), y_);
    y_ += height;
    bodyStarted_ = true;
    // Children follow their band; a chain that loops back is cut off.
    const TemplateBand* child = structure_->child(band);
    if (child && childDepth_ < 32) {
        ++childDepth_;
        place(*child);
        --childDepth_;
    }
    if (keepChild)
        endKeep();
}

BandRenderer::Result PageComposer::putPart(const TemplateBand& band, const BandRenderer::Result& rendered)
{
    const qreal room = bodyBottom() - y_;
    // The cut: above every item that does not fit and is not a text cut at a line.
    qreal cut = room;
    for (const PageItem& item : rendered.items)
        if (item.rect.top() < cut && item.rect.bottom() > cut && item.kind != PageItem::Kind::Text
            && item.kind != PageItem::Kind::Box)
            cut = qMax<qreal>(0, item.rect.top());
    // Texts crossing the cut end at their last whole line above it.
    qreal textCut = cut;
    for (const PageItem& item : rendered.items) {
        if (item.kind != PageItem::Kind::Text || item.rect.top() >= cut || item.rect.bottom() <= cut)
            continue;
        const QFontMetricsF metrics(item.style().font.toFont());
        const qreal lineHeight = metrics.lineSpacing() + item.style().extraLeading;
        const qreal firstLine = item.rect.top() + item.style().gapY;
        const int lines = qMax(0, int((cut - firstLine) / lineHeight));
        textCut = qMin(textCut, firstLine + lines * lineHeight);
    }
    cut = qMax<qreal>(0, textCut);
    if (cut <= 0.01)
        return rendered;

    BandRenderer::Result here;
    BandRenderer::Result rest;
    here.height = cut;
    rest.height = rendered.height - cut;
    for (const PageItem& item : rendered.items) {
        if (item.rect.bottom() <= cut + 0.01) {
            here.items.append(item);
            continue;
        }
        if (item.rect.top() >= cut - 0.01) {
            PageItem moved = item;
            moved.translate(0, -cut);
            rest.items.append(moved);
            continue;
        }
        // Crossing the cut: a text splits at its lines, a frame or fill in two.
        PageItem top = item;
        PageItem bottom = item;
        top.rect.setBottom(cut);
        bottom.rect = QRectF(item.rect.left(), 0, item.rect.width(), item.rect.bottom() - cut);
        if (item.kind == PageItem::Kind::Text) {
            const QFontMetricsF metrics(item.style().font.toFont());
            QString laidOut = item.text;   // line breaks as the layout knows them
            laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QTextLayout layout(laidOut, item.style().font.toFont());
            QTextOption option;
            option.setWrapMode(item.style().wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            const qreal width = qMax<qreal>(1.0, item.rect.width() - 2 * item.style().gapX);
            const int fitting = qMax(0, int((cut - item.rect.top() - item.style().gapY)
                                            / (metrics.lineSpacing() + item.style().extraLeading)));
            int line = 0;
            qsizetype split = item.text.size();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine(), ++line) {
                l.setLineWidth(width);
                if (line == fitting) {
                    split = l.textStart();
                    break;
                }
            }
            layout.endLayout();
            top.text = item.text.left(split);
            while (top.text.endsWith(QLatin1Char('\n')))
                top.text.chop(1);
            bottom.text = item.text.mid(split);
            top.setHtml(QString());
            bottom.setHtml(QString());
            if (top.style().frame.sides & FrameBottom)
                top.editStyle().frame.sides &= ~FrameBottom;
            if (bottom.style().frame.sides & FrameTop)
                bottom.editStyle().frame.sides &= ~FrameTop;
        }
        here.items.append(top);
        rest.items.append(bottom);
    }
    const qreal height = here.height;
    put(band, std::move(here), y_);
    y_ += height;
    return rest;
}

void PageComposer::breakPage()
{
    if (!bodyStarted_)
        return;
    closePage(false);
    openPage(false);
}

void PageComposer::repeatOnNewPages(const TemplateBand& band)
{
    if (!repeating_.contains(&band))
        repeating_.append(&band);
}

void PageComposer::stopRepeating(const TemplateBand& band)
{
    repeating_.removeAll(&band);
}
