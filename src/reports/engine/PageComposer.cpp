#include "reports/engine/PageComposer.h"

#include "reports/engine/DataScope.h"
#include "reports/engine/PageStructure.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/TemplatePage.h"

namespace {
constexpr qreal PxPerMm = 96.0 / 25.4;
}

PageComposer::PageComposer(PreparedReport& out, BandRenderer& renderer, DataScope& scope)
    : m_out(out)
    , m_renderer(renderer)
    , m_scope(scope)
{
}

qreal PageComposer::bodyBottom() const
{
    const TemplateBand* footer = m_structure->pageFooter();
    return m_bottom - (footer && footer->visible ? footer->height : 0);
}

void PageComposer::startTemplatePage(const TemplatePage& page, const PageStructure& structure)
{
    m_page = &page;
    m_structure = &structure;
    m_left = page.leftMargin * PxPerMm;
    m_top = page.topMargin * PxPerMm;
    m_bottom = (page.paperHeight - page.bottomMargin) * PxPerMm;
    m_repeating.clear();
    openPage(true);
}

void PageComposer::finishTemplatePage()
{
    closePage(true);
    m_page = nullptr;
}

void PageComposer::openPage(bool first)
{
    PreparedPage page;
    page.paperMm = QSizeF(m_page->paperWidth, m_page->paperHeight);
    page.landscape = m_page->landscape;
    m_out.pages.append(page);
    m_scope.setPage(static_cast<int>(m_out.pages.size()));
    m_y = m_top;
    m_bodyStarted = false;
    m_firstOfTemplate = first;
    if (m_pageStarted)
        m_pageStarted();

    const TemplateBand* title = first ? m_structure->title() : nullptr;
    const TemplateBand* header = m_structure->pageHeader();
    if (title && m_page->titleBeforeHeader)
        place(*title);
    if (header && header->visible && (!first || header->printOnFirstPage)) {
        const BandRenderer::Result rendered = m_renderer.render(*header);
        put(*header, rendered, m_y);
        m_y += rendered.height;
    }
    if (title && !m_page->titleBeforeHeader)
        place(*title);
    for (const TemplateBand* repeated : std::as_const(m_repeating)) {
        const BandRenderer::Result rendered = m_renderer.render(*repeated);
        put(*repeated, rendered, m_y);
        m_y += rendered.height;
    }
}

void PageComposer::closePage(bool last)
{
    const TemplateBand* footer = m_structure->pageFooter();
    if (!footer || !footer->visible)
        return;
    if ((m_firstOfTemplate && !footer->printOnFirstPage) || (last && !footer->printOnLastPage))
        return;
    const BandRenderer::Result rendered = m_renderer.render(*footer);
    put(*footer, rendered, m_bottom - rendered.height);
}

void PageComposer::put(const TemplateBand& band, const BandRenderer::Result& rendered, qreal y)
{
    const QPointF offset(m_left + band.left, y);
    PreparedPage& page = m_out.pages.last();
    for (PageItem item : rendered.items) {
        item.rect.translate(offset);
        item.line.translate(offset);
        page.items.append(item);
    }
    if (m_bandPrinted)
        m_bandPrinted(band);
}

void PageComposer::place(const TemplateBand& band, const std::optional<QString>& outline, int level)
{
    if (!band.visible)
        return;
    BandRenderer::Result rendered = m_renderer.render(band);
    if (m_bodyStarted && m_y + rendered.height > bodyBottom() + 0.01) {
        closePage(false);
        openPage(false);
        rendered = m_renderer.render(band);
    }
    if (outline)
        m_out.outline.append(OutlineEntry {*outline, static_cast<int>(m_out.pages.size() - 1), m_y, level});
    put(band, rendered, m_y);
    m_y += rendered.height;
    m_bodyStarted = true;
    // Children follow their band; a chain that loops back is cut off.
    const TemplateBand* child = m_structure->child(band);
    if (child && m_childDepth < 32) {
        ++m_childDepth;
        place(*child);
        --m_childDepth;
    }
}

void PageComposer::breakPage()
{
    if (!m_bodyStarted)
        return;
    closePage(false);
    openPage(false);
}

void PageComposer::repeatOnNewPages(const TemplateBand& band)
{
    if (!m_repeating.contains(&band))
        m_repeating.append(&band);
}

void PageComposer::stopRepeating(const TemplateBand& band)
{
    m_repeating.removeAll(&band);
}
