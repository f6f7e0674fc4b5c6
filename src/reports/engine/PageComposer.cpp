#include "reports/engine/PageComposer.h"

#include "reports/engine/DataScope.h"
#include "reports/engine/PageStructure.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/TemplatePage.h"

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
    openPage(true);
}

void PageComposer::finishTemplatePage()
{
    closePage(true);
    page_ = nullptr;
}

void PageComposer::openPage(bool first)
{
    PreparedPage page;
    page.paperMm = QSizeF(page_->paperWidth, page_->paperHeight);
    page.landscape = page_->landscape;
    out_.pages.append(page);
    scope_.setPage(static_cast<int>(out_.pages.size()));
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
    if (header && header->visible && (!first || header->printOnFirstPage)) {
        const BandRenderer::Result rendered = renderer_.render(*header);
        put(*header, rendered, y_);
        y_ += rendered.height;
    }
    if (title && !page_->titleBeforeHeader)
        place(*title);
    for (const TemplateBand* repeated : std::as_const(repeating_)) {
        const BandRenderer::Result rendered = renderer_.render(*repeated);
        put(*repeated, rendered, y_);
        y_ += rendered.height;
    }
}

void PageComposer::closePage(bool last)
{
    const TemplateBand* footer = structure_->pageFooter();
    if (footer && footer->visible && !(firstOfTemplate_ && !footer->printOnFirstPage)
        && !(last && !footer->printOnLastPage)) {
        const BandRenderer::Result rendered = renderer_.render(*footer);
        put(*footer, rendered, bottom_ - rendered.height);
    }
    putLayers(true);
}

void PageComposer::putLayers(bool onTop)
{
    for (const TemplateBand& layer : page_->layers)
        if (layer.visible && layer.printOnTop == onTop)
            put(layer, renderer_.render(layer), top_ + layer.top);
}

void PageComposer::put(const TemplateBand& band, const BandRenderer::Result& rendered, qreal y)
{
    const QPointF offset(left_ + band.left, y);
    PreparedPage& page = out_.pages.last();
    for (PageItem item : rendered.items) {
        item.rect.translate(offset);
        item.line.translate(offset);
        page.items.append(item);
    }
    if (bandPrinted_)
        bandPrinted_(band);
}

void PageComposer::place(const TemplateBand& band, const std::optional<QString>& outline, int level)
{
    if (!band.visible)
        return;
    BandRenderer::Result rendered = renderer_.render(band);
    if (bodyStarted_ && y_ + rendered.height > bodyBottom() + 0.01) {
        closePage(false);
        openPage(false);
        rendered = renderer_.render(band);
    }
    if (outline)
        out_.outline.append(OutlineEntry {*outline, static_cast<int>(out_.pages.size() - 1), y_, level});
    put(band, rendered, y_);
    y_ += rendered.height;
    bodyStarted_ = true;
    // Children follow their band; a chain that loops back is cut off.
    const TemplateBand* child = structure_->child(band);
    if (child && childDepth_ < 32) {
        ++childDepth_;
        place(*child);
        --childDepth_;
    }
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
