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
    void setPageStarted(std::function<void()> hook) { pageStarted_ = std::move(hook); }
    void setBandPrinted(std::function<void(const TemplateBand&)> hook) { bandPrinted_ = std::move(hook); }

    void startTemplatePage(const TemplatePage& page, const PageStructure& structure);
    void finishTemplatePage();

    // Prints the band and its child bands; the outline entry, if any, points to where it lands.
    void place(const TemplateBand& band, const std::optional<QString>& outline = std::nullopt, int level = 0);
    // Starts a new page unless the current one holds nothing but its headers.
    void breakPage();

    // Bands placed between these two calls (they nest) go to the next page
    // together when one of them does not fit, unless they started at the top
    // of a page: a block taller than a page goes on over the pages.
    void beginKeep();
    void endKeep();

    // Numbers the pages from 1 again, from this page when it holds nothing
    // but its headers yet (they are printed again), else from the next one.
    void restartPageNumbers();
    // How many pages each page's numbering run has, by page index: the
    // total pages a second pass shows on each page.
    QList<int> pageTotals() const;
    void setPageTotals(QList<int> totals) { totals_ = std::move(totals); }

    // The pages that ended their template page, by index: a second pass
    // knows from them which page is the last.
    QList<qsizetype> lastPages() const { return recordedLast_; }
    void setLastPages(QList<qsizetype> pages) { knownLast_ = std::move(pages); }

    // While measuring only the pages, their numbers and the outline count:
    // items are kept only while a block is kept together, and let go once
    // the next page starts.
    void setMeasuring(bool measuring) { measuring_ = measuring; }

    void repeatOnNewPages(const TemplateBand& band);
    void stopRepeating(const TemplateBand& band);

private:
    void openPage(bool first);
    // Goes on on a new page because a band does not fit; a block being kept
    // together comes along.
    void turnPage();
    bool carriesKept() const;
    void closePage(bool last);
    // The overlays behind (onTop false) or over the rest of the page.
    void putLayers(bool onTop);
    // Puts as much of the rendered band as fits above the page footer on this
    // page (memo text cut at a line boundary) and returns the rest, moved up
    // to start at 0; the rest is empty when everything fitted.
    BandRenderer::Result putPart(const TemplateBand& band, const BandRenderer::Result& rendered);
    void put(const TemplateBand& band, BandRenderer::Result&& rendered, qreal y);
    qreal bodyBottom() const;

    PreparedReport& out_;
    BandRenderer& renderer_;
    DataScope& scope_;
    const TemplatePage* page_ = nullptr;
    const PageStructure* structure_ = nullptr;
    std::function<void()> pageStarted_;
    std::function<void(const TemplateBand&)> bandPrinted_;
    QList<const TemplateBand*> repeating_;
    qreal left_ = 0;
    qreal top_ = 0;
    qreal bottom_ = 0;
    qreal y_ = 0;
    bool bodyStarted_ = false;
    bool firstOfTemplate_ = false;
    int childDepth_ = 0;
    bool onFirstPage() const;
    bool onLastPage() const;
    qsizetype templateFirst_ = 0;   // index of the template page's first page
    qsizetype mostItems_ = 0;       // the most items a page had so far
    QList<qsizetype> recordedLast_;
    QList<qsizetype> knownLast_;
    qsizetype pageBase_ = 0;        // index of the page numbered 1
    bool restartPending_ = false;
    QList<int> numbers_;            // page numbers by page index
    QList<int> totals_;
    // The block kept together: where it starts and whether anything stood above it on its page.
    int keepDepth_ = 0;
    qsizetype keepPage_ = -1;
    qsizetype keepItem_ = 0;
    qreal keepY_ = 0;
    bool keepHadBody_ = false;
    bool measuring_ = false;
};
