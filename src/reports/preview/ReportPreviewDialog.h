#pragma once

#include "reports/engine/PreparedReport.h"
#include "reports/engine/TextFinder.h"

#include <QDialog>
#include <QPageLayout>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class ReportPageView;

// The modal preview of a prepared report: page navigation, zoom, search,
// the outline of the report's groups, page setup, printing, PDF export, and
// saving and loading prepared reports. Its dialogs and notices go through the
// Ui seam.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // Prepares the report again for another paper (page setup); nothing when cancelled.
    using Reprepare = std::function<std::optional<PreparedReport>(const QPageLayout&)>;
    enum class ZoomMode { Fixed, PageWidth, WholePage };

    explicit ReportPreviewDialog(PreparedReport report, QWidget* parent = nullptr);

    // Lists what the report could not show in a small panel under the pages;
    // the panel is hidden when there is nothing to list.
    void setWarnings(const QStringList& warnings);
    QListWidget* warningList() const { return warnings_; }
    bool warningsVisible() const;

    // Enables the page setup: `current` is the paper and margins the report was prepared for.
    void setReprepare(Reprepare reprepare, const QPageLayout& current);

    const PreparedReport& report() const { return report_; }
    int currentPage() const;
    int pageCount() const { return static_cast<int>(report_.pages.size()); }
    qreal zoom() const;
    ZoomMode zoomMode() const { return zoomMode_; }
    std::optional<TextFinder::Hit> lastHit() const { return hit_; }
    QRectF highlight() const;
    bool outlineVisible() const;
    QTreeWidget* outlineTree() const { return outline_; }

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
    // The search of the tool bar: the next place of its text, or a notice
    // that no page holds it.
    void findFromBar();
    void showOutline(bool visible);
    bool printReport();
    bool exportPdf();
    bool saveReport();
    bool loadReport();
    bool pageSetup();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using Writer = bool (*)(const PreparedReport& report, const QString& path);

    void buildToolBars(class QToolBar* bar, class QToolBar* navigation);
    void setReport(PreparedReport report);
    void fillOutline();
    void outlineClicked(QTreeWidgetItem* item);
    void applyZoomMode();
    void updateControls();
    void zoomChosen(int index);
    // Asks where to write the report (its title with `suffix` suggested) and
    // writes it there; `failure` (%1: the path) tells the user it could not be.
    bool writeReport(const QString& caption, const QString& suffix, const QString& filter, Writer write,
                     const QString& failure);

    PreparedReport report_;
    Reprepare reprepare_;
    QPageLayout setupLayout_;
    ZoomMode zoomMode_ = ZoomMode::Fixed;
    std::optional<TextFinder::Hit> hit_;
    QString lastSearch_;

    ReportPageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QTreeWidget* outline_ = nullptr;
    QWidget* warningPanel_ = nullptr;
    QListWidget* warnings_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QAction* first_ = nullptr;
    QAction* prior_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
    QAction* print_ = nullptr;
    QAction* export_ = nullptr;
    QAction* save_ = nullptr;
    QAction* setup_ = nullptr;
    QAction* outlineAction_ = nullptr;
};
