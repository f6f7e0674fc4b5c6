#pragma once

#include "reports/engine/BandRenderer.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DataScope;
class PageStructure;
struct PreparedReport;
struct TemplateBand;
struct TemplatePage;

// Places rendered bands one below the other on the pages of a prepared
// report: starts a new page when a band does not fit above the page footer,
// prints the page header (and the report title) at the top of each page, the
// headers that repeat on every page below it, and the page footer at the
// bottom.
class PageComposer
{
public:
    PageComposer(PreparedReport& out, BandRenderer& renderer, DataScope& scope);

    // Called when a page starts (progress, cancelling) and after every printed band.
    void setPageStarted(std::function<void()> hook) { m_pageStarted = std::move(hook); }
    void setBandPrinted(std::function<void(const TemplateBand&)> hook) { m_bandPrinted = std::move(hook); }

    void startTemplatePage(const TemplatePage& page, const PageStructure& structure);
    void finishTemplatePage();

    // Prints the band and its child bands; the outline entry, if any, points to where it lands.
    void place(const TemplateBand& band, const std::optional<QString>& outline = std::nullopt, int level = 0);
    // Starts a new page unless the current one holds nothing but its headers.
    void breakPage();

    void repeatOnNewPages(const TemplateBand& band);
    void stopRepeating(const TemplateBand& band);

private:
    void openPage(bool first);
    void closePage(bool last);
    void put(const TemplateBand& band, const BandRenderer::Result& rendered, qreal y);
    qreal bodyBottom() const;

    PreparedReport& m_out;
    BandRenderer& m_renderer;
    DataScope& m_scope;
    const TemplatePage* m_page = nullptr;
    const PageStructure* m_structure = nullptr;
    std::function<void()> m_pageStarted;
    std::function<void(const TemplateBand&)> m_bandPrinted;
    QList<const TemplateBand*> m_repeating;
    qreal m_left = 0;
    qreal m_top = 0;
    qreal m_bottom = 0;
    qreal m_y = 0;
    bool m_bodyStarted = false;
    bool m_firstOfTemplate = false;
    int m_childDepth = 0;
};
