#include "reports/preview/ReportPreviewDialog.h"

#include "common/Ui.h"
#include "reports/engine/PagedOutput.h"
#include "reports/engine/PreparedReportFile.h"
#include "reports/preview/PreviewTexts.h"
#include "reports/preview/ReportPageView.h"
#include "reports/preview/ReportPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr qreal MinZoom = 0.1;
constexpr qreal MaxZoom = 8.0;
constexpr qreal ZoomStep = 1.25;
constexpr int RolePage = Qt::UserRole;
constexpr int RoleY = Qt::UserRole + 1;
const QString PreparedFilter = QStringLiteral("Hazır raporlar (*.%1)").arg(PreparedReportFile::Suffix);
} // namespace

ReportPreviewDialog::ReportPreviewDialog(PreparedReport report, QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    setSizeGripEnabled(true);
    resize(1000, 760);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    auto* navigation = new QToolBar(this);
    buildToolBars(bar, navigation);
    layout->addWidget(bar);
    layout->addWidget(navigation);

    splitter_ = new QSplitter(this);
    outline_ = new QTreeWidget(splitter_);
    outline_->setHeaderHidden(true);
    outline_->setMinimumWidth(120);
    connect(outline_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { outlineClicked(item); });
    scroll_ = new QScrollArea(splitter_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new ReportPageView;
    scroll_->setWidget(view_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({180, 820});
    layout->addWidget(splitter_, 1);

    warningPanel_ = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(warningPanel_);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    panelLayout->setSpacing(2);
    panelLayout->addWidget(new QLabel(PreviewText::NotShown, warningPanel_));
    warnings_ = new QListWidget(warningPanel_);
    warnings_->setMaximumHeight(90);
    panelLayout->addWidget(warnings_);
    layout->addWidget(warningPanel_);
    warningPanel_->setVisible(false);

    setReport(std::move(report));
    showOutline(false);
}

void ReportPreviewDialog::setWarnings(const QStringList& warnings)
{
    warnings_->clear();
    warnings_->addItems(warnings);
    warningPanel_->setVisible(!warnings.isEmpty());
}

bool ReportPreviewDialog::warningsVisible() const
{
    return !warningPanel_->isHidden();
}

void ReportPreviewDialog::buildToolBars(QToolBar* bar, QToolBar* navigation)
{
    print_ = bar->addAction(QStringLiteral("Yazdır"), this, &ReportPreviewDialog::printReport);
    print_->setShortcut(QKeySequence::Print);
    bar->addAction(QStringLiteral("Aç"), this, &ReportPreviewDialog::loadReport);
    save_ = bar->addAction(QStringLiteral("Kaydet"), this, &ReportPreviewDialog::saveReport);
    export_ = bar->addAction(QStringLiteral("PDF Olarak Dışa Aktar"), this, &ReportPreviewDialog::exportPdf);
    bar->addSeparator();

    findEdit_ = new QLineEdit(bar);
    findEdit_->setPlaceholderText(QStringLiteral("Aranacak metin"));
    findEdit_->setMaximumWidth(180);
    connect(findEdit_, &QLineEdit::returnPressed, this, &ReportPreviewDialog::findFromBar);
    bar->addWidget(findEdit_);
    QAction* find = bar->addAction(QStringLiteral("Bul"), this, &ReportPreviewDialog::findFromBar);
    find->setShortcut(QKeySequence::FindNext);
    QAction* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, findEdit_, [this] { findEdit_->setFocus(); });
    addAction(focusFind);
    outlineAction_ = bar->addAction(QStringLiteral("Ana Hat"));
    outlineAction_->setCheckable(true);
    connect(outlineAction_, &QAction::toggled, this, &ReportPreviewDialog::showOutline);
    setup_ = bar->addAction(QStringLiteral("Sayfa Ayarları"), this, &ReportPreviewDialog::pageSetup);

    first_ = navigation->addAction(QStringLiteral("İlk Sayfa"), this, &ReportPreviewDialog::firstPage);
    prior_ = navigation->addAction(QStringLiteral("Önceki Sayfa"), this, &ReportPreviewDialog::priorPage);
    prior_->setShortcut(QKeySequence(Qt::Key_PageUp));
    pageBox_ = new QSpinBox(navigation);
    pageBox_->setKeyboardTracking(false);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    navigation->addWidget(pageBox_);
    pageCount_ = new QLabel(navigation);
    navigation->addWidget(pageCount_);
    next_ = navigation->addAction(QStringLiteral("Sonraki Sayfa"), this, &ReportPreviewDialog::nextPage);
    next_->setShortcut(QKeySequence(Qt::Key_PageDown));
    last_ = navigation->addAction(QStringLiteral("Son Sayfa"), this, &ReportPreviewDialog::lastPage);
    navigation->addSeparator();
    zoomBox_ = new QComboBox(navigation);
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int percent : {25, 50, 75, 100, 150, 200, 400})
        zoomBox_->addItem(QStringLiteral("%%1").arg(percent), percent / 100.0);
    zoomBox_->addItem(QStringLiteral("Sayfa Genişliği"), -1.0);
    zoomBox_->addItem(QStringLiteral("Tam Sayfa"), -2.0);
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) { zoomChosen(index); });
    connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString digits = zoomBox_->currentText().remove(QLatin1Char('%')).trimmed();
        bool ok = false;
        const double percent = digits.toDouble(&ok);
        if (ok)
            setZoom(percent / 100.0);
    });
    navigation->addWidget(zoomBox_);
    QAction* in = navigation->addAction(QStringLiteral("Yakınlaştır"), this, &ReportPreviewDialog::zoomIn);
    in->setShortcut(QKeySequence::ZoomIn);
    QAction* out = navigation->addAction(QStringLiteral("Uzaklaştır"), this, &ReportPreviewDialog::zoomOut);
    out->setShortcut(QKeySequence::ZoomOut);
    navigation->addSeparator();

    navigation->addAction(QStringLiteral("Kapat"), this, &QDialog::reject);
}

void ReportPreviewDialog::setReprepare(Reprepare reprepare, const QPageLayout& current)
{
    reprepare_ = std::move(reprepare);
    setupLayout_ = current;
    updateControls();
}

void ReportPreviewDialog::setReport(PreparedReport report)
{
    report_ = std::move(report);
    hit_.reset();
    setWindowTitle(report_.title.isEmpty() ? QStringLiteral("Önizleme")
                                           : QStringLiteral("Önizleme - %1").arg(report_.title));
    view_->setReport(&report_);
    fillOutline();
    updateControls();
    applyZoomMode();
}

int ReportPreviewDialog::currentPage() const
{
    return view_->page();
}

qreal ReportPreviewDialog::zoom() const
{
    return view_->zoom();
}

QRectF ReportPreviewDialog::highlight() const
{
    return view_->highlight();
}

bool ReportPreviewDialog::outlineVisible() const
{
    return !outline_->isHidden();
}

void ReportPreviewDialog::updateControls()
{
    const int count = pageCount();
    const int page = currentPage();
    const QSignalBlocker block(pageBox_);
    pageBox_->setRange(count ? 1 : 0, count);
    pageBox_->setValue(count ? page + 1 : 0);
    pageBox_->setEnabled(count > 1);
    pageCount_->setText(QStringLiteral(" / %1 ").arg(count));
    first_->setEnabled(page > 0);
    prior_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < count);
    last_->setEnabled(page + 1 < count);
    print_->setEnabled(count > 0);
    export_->setEnabled(count > 0);
    save_->setEnabled(count > 0);
    setup_->setEnabled(bool(reprepare_));
    const QSignalBlocker blockZoom(zoomBox_);
    zoomBox_->setEditText(zoomMode_ == ZoomMode::PageWidth ? QStringLiteral("Sayfa Genişliği")
                          : zoomMode_ == ZoomMode::WholePage ? QStringLiteral("Tam Sayfa")
                                                             : QStringLiteral("%%1").arg(qRound(zoom() * 100)));
}

void ReportPreviewDialog::showPage(int index)
{
    if (pageCount() == 0)
        return;
    index = qBound(0, index, pageCount() - 1);
    if (index != currentPage()) {
        view_->setPage(index);
        view_->setHighlight(QRectF());
        scroll_->verticalScrollBar()->setValue(0);
    }
    updateControls();
}

void ReportPreviewDialog::firstPage() { showPage(0); }
void ReportPreviewDialog::priorPage() { showPage(currentPage() - 1); }
void ReportPreviewDialog::nextPage() { showPage(currentPage() + 1); }
void ReportPreviewDialog::lastPage() { showPage(pageCount() - 1); }

void ReportPreviewDialog::setZoom(qreal zoom)
{
    zoomMode_ = ZoomMode::Fixed;
    view_->setZoom(qBound(MinZoom, zoom, MaxZoom));
    updateControls();
}

void ReportPreviewDialog::zoomIn() { setZoom(zoom() * ZoomStep); }
void ReportPreviewDialog::zoomOut() { setZoom(zoom() / ZoomStep); }

void ReportPreviewDialog::fitPageWidth()
{
    zoomMode_ = ZoomMode::PageWidth;
    applyZoomMode();
}

void ReportPreviewDialog::fitWholePage()
{
    zoomMode_ = ZoomMode::WholePage;
    applyZoomMode();
}

void ReportPreviewDialog::applyZoomMode()
{
    if (zoomMode_ != ZoomMode::Fixed) {
        const QSize room = scroll_->maximumViewportSize() - QSize(2 * ReportPageView::Margin + 20, 2 * ReportPageView::Margin);
        const QSizeF page = view_->pageSize();
        const qreal byWidth = room.width() / page.width();
        const qreal byHeight = room.height() / page.height();
        const qreal z = zoomMode_ == ZoomMode::PageWidth ? byWidth : qMin(byWidth, byHeight);
        view_->setZoom(qBound(MinZoom, z, MaxZoom));
    }
    updateControls();
}

void ReportPreviewDialog::zoomChosen(int index)
{
    const qreal value = zoomBox_->itemData(index).toDouble();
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
    if (zoomMode_ != ZoomMode::Fixed)
        applyZoomMode();
}

bool ReportPreviewDialog::findNext(const QString& text)
{
    TextFinder::Hit after;
    if (text == lastSearch_ && hit_) {
        after = *hit_;
    } else {
        // A new search starts at the top of the page on show.
        for (int p = currentPage() - 1; p >= 0 && after.page < 0; --p)
            if (!report_.pages.at(p).items.isEmpty())
                after = TextFinder::Hit {p, static_cast<int>(report_.pages.at(p).items.size()) - 1};
    }
    lastSearch_ = text;
    hit_ = TextFinder::next(report_, text, after);
    if (!hit_) {
        view_->setHighlight(QRectF());
        return false;
    }
    showPage(hit_->page);
    const QRectF rect = report_.pages.at(hit_->page).items.at(hit_->item).rect;
    view_->setHighlight(rect);
    const QPointF center = rect.center() * zoom() + QPointF(ReportPageView::Margin, ReportPageView::Margin);
    scroll_->ensureVisible(qRound(center.x()), qRound(center.y()), 50, 80);
    return true;
}

void ReportPreviewDialog::findFromBar()
{
    const QString text = findEdit_->text();
    if (text.trimmed().isEmpty())
        return;
    // The search goes round the report: not found is nowhere.
    if (!findNext(text))
        Ui::warn(this, PreviewText::NotFound.arg(text), Ui::Icon::Information);
}

void ReportPreviewDialog::fillOutline()
{
    outline_->clear();
    QList<QTreeWidgetItem*> parents;
    for (const OutlineEntry& entry : std::as_const(report_.outline)) {
        while (parents.size() > entry.level)
            parents.removeLast();
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(outline_) : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.text);
        item->setData(0, RolePage, entry.page);
        item->setData(0, RoleY, entry.y);
        parents.append(item);
    }
    outlineAction_->setEnabled(!report_.outline.isEmpty());
}

void ReportPreviewDialog::outlineClicked(QTreeWidgetItem* item)
{
    showPage(item->data(0, RolePage).toInt());
    const int y = qRound(item->data(0, RoleY).toDouble() * zoom()) + ReportPageView::Margin;
    scroll_->verticalScrollBar()->setValue(y);
}

void ReportPreviewDialog::showOutline(bool visible)
{
    outline_->setVisible(visible);
    const QSignalBlocker block(outlineAction_);
    outlineAction_->setChecked(visible);
}

bool ReportPreviewDialog::printReport()
{
    if (pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PagedOutput::pageLayout(report_.pages.at(currentPage())));
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (Ui::exec(dialog) != QDialog::Accepted)
        return false;
    int from = 0;
    int to = -1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = printer.toPage() > 0 ? printer.toPage() - 1 : -1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = currentPage();
    }
    if (ReportPrinter::print(report_, printer, from, to))
        return true;
    Ui::warn(this, PreviewText::NotPrinted);
    return false;
}

bool ReportPreviewDialog::exportPdf()
{
    return writeReport(QStringLiteral("PDF Olarak Dışa Aktar"), QStringLiteral("pdf"),
                       QStringLiteral("PDF dosyaları (*.pdf)"), &PagedOutput::exportPdf, PreviewText::PdfNotWritten);
}

bool ReportPreviewDialog::saveReport()
{
    return writeReport(QStringLiteral("Raporu Kaydet"), PreparedReportFile::Suffix, PreparedFilter,
                       &PreparedReportFile::save, PreviewText::NotSaved);
}

bool ReportPreviewDialog::writeReport(const QString& caption, const QString& suffix, const QString& filter,
                                      Writer write, const QString& failure)
{
    if (pageCount() == 0)
        return false;
    const QString suggested =
        (report_.title.isEmpty() ? QStringLiteral("Rapor") : report_.title) + QLatin1Char('.') + suffix;
    const QString path = Ui::saveFileName(this, caption, suggested, filter);
    if (path.isEmpty())
        return false;
    if (write(report_, path))
        return true;
    Ui::warn(this, failure.arg(path));
    return false;
}

bool ReportPreviewDialog::loadReport()
{
    const QString path = Ui::openFileName(this, QStringLiteral("Rapor Aç"), QString(), PreparedFilter);
    if (path.isEmpty())
        return false;
    auto loaded = PreparedReportFile::load(path);
    if (!loaded) {
        Ui::warn(this, PreviewText::NotAPreparedReport.arg(path));
        return false;
    }
    reprepare_ = nullptr;   // a loaded report has no data to prepare again
    setReport(std::move(*loaded));
    return true;
}

bool ReportPreviewDialog::pageSetup()
{
    if (!reprepare_)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(setupLayout_);
    QPageSetupDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Sayfa Ayarları"));
    if (Ui::exec(dialog) != QDialog::Accepted)
        return false;
    const QPageLayout chosen = printer.pageLayout();
    auto prepared = reprepare_(chosen);
    if (!prepared)
        return false;
    setupLayout_ = chosen;
    const int page = currentPage();
    setReport(std::move(*prepared));
    showPage(page);
    return true;
}
