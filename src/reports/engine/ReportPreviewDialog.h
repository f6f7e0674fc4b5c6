/*
 * Declares the preview dialog. It keeps a prepared report by value and offers read accessors for
 * the current page, zoom, search hit, highlight and outline, so callers can inspect its state. It
 * also has a slot for each user command, and a Reprepare callback that page setup calls to build
 * the report again for new paper.
 */
#pragma once

#include "reports/engine/PreparedReport.h"
#include "reports/engine/TextFinder.h"

#include <QDialog>
#include <QPageLayout>

#include <functional>
#include <optional>

class PreviewPrompts;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class ReportPageView;

// The modal preview of a prepared report: page navigation, zoom, search,
// the outline of the report's groups, page setup, printing, PDF export, and
// saving and loading prepared reports.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // Prepares the report again for another paper (page setup); nothing when cancelled.
    using Reprepare = std::function<std::optional<PreparedReport>(const QPageLayout&)>;
    // Fixed keeps the zoom as set, while PageWidth and WholePage work it out again whenever the
    // report or the window's size changes.
    enum class ZoomMode { Fixed, PageWidth, WholePage };

    explicit ReportPreviewDialog(PreparedReport report, QWidget* parent = nullptr, PreviewPrompts* prompts = nullptr);

    // Enables the page setup: `current` is the paper and margins the report was prepared for.
    void setReprepare(Reprepare reprepare, const QPageLayout& current);

    const PreparedReport& report() const { return m_report; }
    int currentPage() const;
    int pageCount() const { return static_cast<int>(m_report.pages.size()); }
    qreal zoom() const;
    ZoomMode zoomMode() const { return m_zoomMode; }
    // The last search hit; it is empty before any search, after a miss and after a new report.
    std::optional<TextFinder::Hit> lastHit() const { return m_hit; }
    QRectF highlight() const;
    bool outlineVisible() const;
    QTreeWidget* outlineTree() const { return m_outline; }

public slots:
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void showPage(int index);
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    void fitPageWidth();
    void fitWholePage();
    bool findNext(const QString& text);
    void showOutline(bool visible);
    // These commands return true only when the work was done; cancelling or a failure gives false,
    // and so does an empty report for print, export and save.
    bool printReport();
    bool exportPdf();
    bool saveReport();
    bool loadReport();
    bool pageSetup();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBars(class QToolBar* bar, class QToolBar* navigation);
    void setReport(PreparedReport report);
    void fillOutline();
    void outlineClicked(QTreeWidgetItem* item);
    void applyZoomMode();
    void updateControls();
    void zoomChosen(int index);

    PreparedReport m_report;
    // Bound once in the constructor and never reseated.
    PreviewPrompts& m_prompts;
    Reprepare m_reprepare;
    QPageLayout m_setupLayout;
    ZoomMode m_zoomMode = ZoomMode::Fixed;
    // The hit and the text it was found for; together they decide whether findNext continues or
    // starts over.
    std::optional<TextFinder::Hit> m_hit;
    QString m_lastSearch;

    ReportPageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QTreeWidget* m_outline = nullptr;
    QSplitter* m_splitter = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QAction* m_first = nullptr;
    QAction* m_prior = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    QAction* m_print = nullptr;
    QAction* m_export = nullptr;
    QAction* m_save = nullptr;
    QAction* m_setup = nullptr;
    QAction* m_outlineAction = nullptr;
};
