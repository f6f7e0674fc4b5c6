/*
 * Shows a prepared report in a modal window: tool bars for files, search, outline and page setup,
 * a navigation bar, an outline tree and a scroll area holding the page view. The dialog owns the
 * report and the view only points at it, so every new report goes through setReport, which resets
 * search, outline, controls and zoom. Page and zoom changes go to the view and end in
 * updateControls, the one place that brings the spin box, labels, zoom text and action states in
 * line with the view. Dialogs and messages go through PreviewPrompts.
 */
#include "reports/engine/ReportPreviewDialog.h"

#include "reports/engine/PreparedReportFile.h"
#include "reports/engine/PreviewPrompts.h"
#include "reports/engine/ReportPageView.h"
#include "reports/engine/ReportPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Zoom is always kept between 10% and 800%, and each zoom step multiplies or divides by 1.25, so
// 100% goes to 125% and then to 156%.
constexpr qreal MinZoom = 0.1;
constexpr qreal MaxZoom = 8.0;
constexpr qreal ZoomStep = 1.25;
// Item data roles on outline entries: the page index, and the y position on that page in unzoomed
// page pixels.
constexpr int RolePage = Qt::UserRole;
constexpr int RoleY = Qt::UserRole + 1;
const QString PreparedFilter = QStringLiteral("Hazır raporlar (*.%1)").arg(PreparedReportFile::Suffix);
} // namespace

ReportPreviewDialog::ReportPreviewDialog(PreparedReport report, QWidget* parent, PreviewPrompts* prompts)
    : QDialog(parent)
    , m_prompts(prompts ? *prompts : PreviewPrompts::standard())
{
    setModal(true);
    setSizeGripEnabled(true);
    resize(1000, 760);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    auto* navigation = new QToolBar(this);
    // The tool bars create the actions, spin box and zoom box that setReport and updateControls
    // use, so they and the view must exist before the report is set.
    buildToolBars(bar, navigation);
    layout->addWidget(bar);
    layout->addWidget(navigation);

    m_splitter = new QSplitter(this);
    m_outline = new QTreeWidget(m_splitter);
    m_outline->setHeaderHidden(true);
    m_outline->setMinimumWidth(120);
    connect(m_outline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { outlineClicked(item); });
    m_scroll = new QScrollArea(m_splitter);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new ReportPageView;
    m_scroll->setWidget(m_view);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 820});
    layout->addWidget(m_splitter, 1);

    setReport(std::move(report));
    showOutline(false);
}

void ReportPreviewDialog::buildToolBars(QToolBar* bar, QToolBar* navigation)
{
    m_print = bar->addAction(QStringLiteral("Yazdır"), this, &ReportPreviewDialog::printReport);
    m_print->setShortcut(QKeySequence::Print);
    bar->addAction(QStringLiteral("Aç"), this, &ReportPreviewDialog::loadReport);
    m_save = bar->addAction(QStringLiteral("Kaydet"), this, &ReportPreviewDialog::saveReport);
    m_export = bar->addAction(QStringLiteral("PDF Olarak Dışa Aktar"), this, &ReportPreviewDialog::exportPdf);
    bar->addSeparator();

    m_findEdit = new QLineEdit(bar);
    m_findEdit->setPlaceholderText(QStringLiteral("Aranacak metin"));
    m_findEdit->setMaximumWidth(180);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { findNext(m_findEdit->text()); });
    bar->addWidget(m_findEdit);
    QAction* find = bar->addAction(QStringLiteral("Bul"), this, [this] { findNext(m_findEdit->text()); });
    find->setShortcut(QKeySequence::FindNext);
    QAction* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, m_findEdit, [this] { m_findEdit->setFocus(); });
    addAction(focusFind);
    m_outlineAction = bar->addAction(QStringLiteral("Ana Hat"));
    m_outlineAction->setCheckable(true);
    connect(m_outlineAction, &QAction::toggled, this, &ReportPreviewDialog::showOutline);
    m_setup = bar->addAction(QStringLiteral("Sayfa Ayarları"), this, &ReportPreviewDialog::pageSetup);

    m_first = navigation->addAction(QStringLiteral("İlk Sayfa"), this, &ReportPreviewDialog::firstPage);
    m_prior = navigation->addAction(QStringLiteral("Önceki Sayfa"), this, &ReportPreviewDialog::priorPage);
    m_prior->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_pageBox = new QSpinBox(navigation);
    // With keyboard tracking off, the spin box reports a value only on Enter or on leaving the
    // field, not on every digit typed.
    m_pageBox->setKeyboardTracking(false);
    // The box counts pages from 1 and the view from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    navigation->addWidget(m_pageBox);
    m_pageCount = new QLabel(navigation);
    navigation->addWidget(m_pageCount);
    m_next = navigation->addAction(QStringLiteral("Sonraki Sayfa"), this, &ReportPreviewDialog::nextPage);
    m_next->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_last = navigation->addAction(QStringLiteral("Son Sayfa"), this, &ReportPreviewDialog::lastPage);
    navigation->addSeparator();
    m_zoomBox = new QComboBox(navigation);
    m_zoomBox->setEditable(true);
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (int percent : {25, 50, 75, 100, 150, 200, 400})
        m_zoomBox->addItem(QStringLiteral("%%1").arg(percent), percent / 100.0);
    // Negative data marks the fit modes, -1 for page width and -2 for whole page; zoomChosen tells
    // them apart by these exact values.
    m_zoomBox->addItem(QStringLiteral("Sayfa Genişliği"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Tam Sayfa"), -2.0);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) { zoomChosen(index); });
    connect(m_zoomBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // A typed zoom such as "%150" or "150" becomes 1.5, and text that is not a number is
        // ignored.
        const QString digits = m_zoomBox->currentText().remove(QLatin1Char('%')).trimmed();
        bool ok = false;
        const double percent = digits.toDouble(&ok);
        if (ok)
            setZoom(percent / 100.0);
    });
    navigation->addWidget(m_zoomBox);
    QAction* in = navigation->addAction(QStringLiteral("Yakınlaştır"), this, &ReportPreviewDialog::zoomIn);
    in->setShortcut(QKeySequence::ZoomIn);
    QAction* out = navigation->addAction(QStringLiteral("Uzaklaştır"), this, &ReportPreviewDialog::zoomOut);
    out->setShortcut(QKeySequence::ZoomOut);
    navigation->addSeparator();

    navigation->addAction(QStringLiteral("Kapat"), this, &QDialog::reject);
}

void ReportPreviewDialog::setReprepare(Reprepare reprepare, const QPageLayout& current)
{
    m_reprepare = std::move(reprepare);
    // This layout seeds the page setup dialog and is replaced only after a successful
    // re-preparation.
    m_setupLayout = current;
    updateControls();
}

void ReportPreviewDialog::setReport(PreparedReport report)
{
    m_report = std::move(report);
    // A hit points into the old report's pages, so it is dropped and the next search starts anew.
    m_hit.reset();
    setWindowTitle(m_report.title.isEmpty() ? QStringLiteral("Önizleme")
                                            : QStringLiteral("Önizleme - %1").arg(m_report.title));
    // The view holds only the address of m_report and goes back to page 0.
    m_view->setReport(&m_report);
    fillOutline();
    updateControls();
    // In a fit mode the zoom is worked out again for the new page size.
    applyZoomMode();
}

int ReportPreviewDialog::currentPage() const
{
    return m_view->page();
}

qreal ReportPreviewDialog::zoom() const
{
    return m_view->zoom();
}

QRectF ReportPreviewDialog::highlight() const
{
    return m_view->highlight();
}

bool ReportPreviewDialog::outlineVisible() const
{
    return !m_outline->isHidden();
}

void ReportPreviewDialog::updateControls()
{
    const int count = pageCount();
    const int page = currentPage();
    // Signals are blocked so that setting the range and value here does not call showPage again.
    const QSignalBlocker block(m_pageBox);
    // An empty report gives the range 0 to 0 with value 0; otherwise the range is 1 to count.
    m_pageBox->setRange(count ? 1 : 0, count);
    m_pageBox->setValue(count ? page + 1 : 0);
    m_pageBox->setEnabled(count > 1);
    m_pageCount->setText(QStringLiteral(" / %1 ").arg(count));
    m_first->setEnabled(page > 0);
    m_prior->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < count);
    m_last->setEnabled(page + 1 < count);
    m_print->setEnabled(count > 0);
    m_export->setEnabled(count > 0);
    m_save->setEnabled(count > 0);
    m_setup->setEnabled(bool(m_reprepare));
    const QSignalBlocker blockZoom(m_zoomBox);
    // The edit text names the fit mode or shows the percent, so a zoom of 1.5625 reads "%156".
    m_zoomBox->setEditText(m_zoomMode == ZoomMode::PageWidth ? QStringLiteral("Sayfa Genişliği")
                           : m_zoomMode == ZoomMode::WholePage ? QStringLiteral("Tam Sayfa")
                                                               : QStringLiteral("%%1").arg(qRound(zoom() * 100)));
}

void ReportPreviewDialog::showPage(int index)
{
    // An empty report ignores navigation; otherwise the index is clamped, so 9 with 4 pages shows
    // page 3 and -1 shows page 0.
    if (pageCount() == 0)
        return;
    index = qBound(0, index, pageCount() - 1);
    // Only a real page change drops the search highlight and scrolls back to the top; the controls
    // are refreshed either way.
    if (index != currentPage()) {
        m_view->setPage(index);
        m_view->setHighlight(QRectF());
        m_scroll->verticalScrollBar()->setValue(0);
    }
    updateControls();
}

void ReportPreviewDialog::firstPage() { showPage(0); }
void ReportPreviewDialog::priorPage() { showPage(currentPage() - 1); }
void ReportPreviewDialog::nextPage() { showPage(currentPage() + 1); }
void ReportPreviewDialog::lastPage() { showPage(pageCount() - 1); }

void ReportPreviewDialog::setZoom(qreal zoom)
{
    // Any explicit zoom leaves the fit modes, so later resizes keep this factor.
    m_zoomMode = ZoomMode::Fixed;
    m_view->setZoom(qBound(MinZoom, zoom, MaxZoom));
    updateControls();
}

void ReportPreviewDialog::zoomIn() { setZoom(zoom() * ZoomStep); }
void ReportPreviewDialog::zoomOut() { setZoom(zoom() / ZoomStep); }

void ReportPreviewDialog::fitPageWidth()
{
    m_zoomMode = ZoomMode::PageWidth;
    applyZoomMode();
}

void ReportPreviewDialog::fitWholePage()
{
    m_zoomMode = ZoomMode::WholePage;
    applyZoomMode();
}

void ReportPreviewDialog::applyZoomMode()
{
    if (m_zoomMode != ZoomMode::Fixed) {
        // The room is the scroll area's viewport less the view's margin on each side and 20 more
        // pixels of width. For example, 600 pixels of room over a page 800 wide gives 0.75.
        const QSize room = m_scroll->maximumViewportSize() - QSize(2 * ReportPageView::Margin + 20, 2 * ReportPageView::Margin);
        const QSizeF page = m_view->pageSize();
        const qreal byWidth = room.width() / page.width();
        const qreal byHeight = room.height() / page.height();
        // Whole page takes the smaller factor so that both width and height fit.
        const qreal z = m_zoomMode == ZoomMode::PageWidth ? byWidth : qMin(byWidth, byHeight);
        m_view->setZoom(qBound(MinZoom, z, MaxZoom));
    }
    updateControls();
}

void ReportPreviewDialog::zoomChosen(int index)
{
    const qreal value = m_zoomBox->itemData(index).toDouble();
    if (value == -1.0)
        fitPageWidth();
    else if (value == -2.0)
        fitWholePage();
    else if (value > 0)
        setZoom(value);
}

void ReportPreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Fit modes follow the window's size, while a fixed zoom is left alone.
    if (m_zoomMode != ZoomMode::Fixed)
        applyZoomMode();
}

bool ReportPreviewDialog::findNext(const QString& text)
{
    TextFinder::Hit after;
    // Searching again for the same text, with a previous hit, continues after that hit.
    if (text == m_lastSearch && m_hit) {
        after = *m_hit;
    } else {
        // A new search starts at the top of the page on show.
        for (int p = currentPage() - 1; p >= 0 && after.page < 0; --p)
            if (!m_report.pages.at(p).items.isEmpty())
                after = TextFinder::Hit {p, static_cast<int>(m_report.pages.at(p).items.size()) - 1};
    }
    m_lastSearch = text;
    m_hit = TextFinder::next(m_report, text, after);
    // A miss also leaves m_hit empty, so the next call starts a new search from the page on show.
    if (!m_hit) {
        m_view->setHighlight(QRectF());
        return false;
    }
    // The highlight is set after showPage, because showPage clears it when the page changes.
    showPage(m_hit->page);
    const QRectF rect = m_report.pages.at(m_hit->page).items.at(m_hit->item).rect;
    m_view->setHighlight(rect);
    // Page pixels become view pixels: a centre at (100, 200) at zoom 1.5 lies at (150, 300) plus
    // the margin.
    const QPointF center = rect.center() * zoom() + QPointF(ReportPageView::Margin, ReportPageView::Margin);
    m_scroll->ensureVisible(qRound(center.x()), qRound(center.y()), 50, 80);
    return true;
}

void ReportPreviewDialog::fillOutline()
{
    m_outline->clear();
    QList<QTreeWidgetItem*> parents;
    for (const OutlineEntry& entry : std::as_const(m_report.outline)) {
        // parents holds the open item of each level above the entry. Levels 0, 1, 1, 0 make A with
        // children B and C, then a second top-level item D; a level deeper than the one before
        // hangs under the last item.
        while (parents.size() > entry.level)
            parents.removeLast();
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(m_outline) : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.text);
        item->setData(0, RolePage, entry.page);
        item->setData(0, RoleY, entry.y);
        parents.append(item);
    }
    m_outlineAction->setEnabled(!m_report.outline.isEmpty());
}

void ReportPreviewDialog::outlineClicked(QTreeWidgetItem* item)
{
    showPage(item->data(0, RolePage).toInt());
    // The y is scaled like the page and shifted by the top margin to give a scroll position.
    const int y = qRound(item->data(0, RoleY).toDouble() * zoom()) + ReportPageView::Margin;
    m_scroll->verticalScrollBar()->setValue(y);
}

void ReportPreviewDialog::showOutline(bool visible)
{
    m_outline->setVisible(visible);
    // Blocking keeps setChecked from toggling the action and calling this slot again.
    const QSignalBlocker block(m_outlineAction);
    m_outlineAction->setChecked(visible);
}

bool ReportPreviewDialog::printReport()
{
    if (pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPrinter::pageLayout(m_report.pages.at(currentPage())));
    printer.setFromTo(1, pageCount());
    if (!m_prompts.askPrinter(printer, this))
        return false;
    int from = 0;
    int to = -1;
    // A chosen range turns from 1-based into zero-based inclusive, and a missing end becomes -1,
    // meaning up to the last page. Current page prints only that page, and anything else prints
    // all pages with 0 and -1.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = printer.toPage() > 0 ? printer.toPage() - 1 : -1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = currentPage();
    }
    if (ReportPrinter::print(m_report, printer, from, to))
        return true;
    m_prompts.tell(this, QStringLiteral("Rapor yazdırılamadı."));
    return false;
}

bool ReportPreviewDialog::exportPdf()
{
    if (pageCount() == 0)
        return false;
    const QString suggested = (m_report.title.isEmpty() ? QStringLiteral("Rapor") : m_report.title) + QStringLiteral(".pdf");
    const QString path = m_prompts.askSaveFileName(this, QStringLiteral("PDF Olarak Dışa Aktar"), suggested,
                                                   QStringLiteral("PDF dosyaları (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (ReportPrinter::exportPdf(m_report, path))
        return true;
    m_prompts.tell(this, QStringLiteral("PDF dosyası yazılamadı:\n%1").arg(path));
    return false;
}

bool ReportPreviewDialog::saveReport()
{
    if (pageCount() == 0)
        return false;
    const QString suggested = (m_report.title.isEmpty() ? QStringLiteral("Rapor") : m_report.title)
                            + QLatin1Char('.') + PreparedReportFile::Suffix;
    const QString path = m_prompts.askSaveFileName(this, QStringLiteral("Raporu Kaydet"), suggested, PreparedFilter);
    if (path.isEmpty())
        return false;
    if (PreparedReportFile::save(m_report, path))
        return true;
    m_prompts.tell(this, QStringLiteral("Rapor kaydedilemedi:\n%1").arg(path));
    return false;
}

bool ReportPreviewDialog::loadReport()
{
    const QString path = m_prompts.askOpenFileName(this, QStringLiteral("Rapor Aç"), PreparedFilter);
    if (path.isEmpty())
        return false;
    auto loaded = PreparedReportFile::load(path);
    if (!loaded) {
        m_prompts.tell(this, QStringLiteral("Dosya okunamadı ya da kaydedilmiş bir rapor değil:\n%1").arg(path));
        return false;
    }
    m_reprepare = nullptr;   // a loaded report has no data to prepare again
    setReport(std::move(*loaded));
    return true;
}

bool ReportPreviewDialog::pageSetup()
{
    if (!m_reprepare)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(m_setupLayout);
    if (!m_prompts.askPageSetup(printer, this))
        return false;
    const QPageLayout chosen = printer.pageLayout();
    // Re-preparing may yield nothing, which leaves both the report and the remembered layout as
    // they were.
    auto prepared = m_reprepare(chosen);
    if (!prepared)
        return false;
    m_setupLayout = chosen;
    // setReport sends the view back to page 0, so the page is kept and shown again, clamped if the
    // new report is shorter.
    const int page = currentPage();
    setReport(std::move(*prepared));
    showPage(page);
    return true;
}
