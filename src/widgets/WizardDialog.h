#pragma once

#include "widgets/WizardPage.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <map>

class QPushButton;
class QStackedWidget;

// What the finish handler decides: by default "Bitir" closes the wizard with
// Accepted after the handler ran; stayOpen() keeps it on its page.
struct WizardFinish
{
    bool keepOpen = false;
    void stayOpen() { keepOpen = true; }
};

// A modal wizard: pages in order (welcome, interior, closing), a button bar
// whose buttons follow the current page, page enter/exit handlers that can
// refuse a change, finish and cancel handlers.
//
// The page buttons call the public slots; tests call the same slots. An
// error raised by a handler is reported through WidgetErrors and the wizard
// stays on its page. "İptal" runs the cancel handler and closes with
// Rejected; the window's close box and Esc close with Rejected without it.
class WizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WizardDialog(QWidget* parent = nullptr);

    WizardPage* addPage(WizardPage::Kind kind, const QString& title, const QString& subtitle = {});
    WizardPage* addWelcomePage(const QString& title, const QString& subtitle);
    WizardPage* addInteriorPage(const QString& title, const QString& subtitle);
    // The closing page: "İşlem" / "Tamam!..." unless told otherwise.
    WizardPage* addClosingPage(const QString& title = QStringLiteral("İşlem"),
                               const QString& subtitle = QStringLiteral("Tamam!..."));

    int pageCount() const { return static_cast<int>(pages_.size()); }
    WizardPage* page(int index) const;
    int indexOf(const WizardPage* page) const;
    WizardPage* currentPage() const;
    int currentIndex() const;

    // Makes a page current without raising any page event (as choosing the
    // active page before the wizard is shown). The page must belong here.
    void setCurrentPage(WizardPage* page);

    // Moves to an enabled page, raising the exit and enter events; returns
    // whether the wizard moved. The page buttons move to the neighbouring
    // enabled page as it is after the exit handler ran, so a handler that
    // enables or disables the pages ahead steers where "Sonraki >" goes.
    bool goToPage(WizardPage* target);

    QPushButton* button(WizardButton which) const;

    void setOnFinish(std::function<void(WizardFinish&)> handler) { onFinish_ = std::move(handler); }
    void setOnCancel(std::function<void()> handler) { onCancel_ = std::move(handler); }

    // The neighbouring enabled pages, or nullptr.
    WizardPage* nextEnabledPage() const;
    WizardPage* priorEnabledPage() const;
    WizardPage* firstEnabledPage() const;
    WizardPage* lastEnabledPage() const;

public slots:
    void nextPage();
    void priorPage();
    void firstPage();
    void lastPage();
    void finish();
    void cancel();

signals:
    // After the wizard has shown another page.
    void currentPageChanged(WizardPage* page);

private:
    // Moves to the page pick() names, asking it again after the exit handler.
    bool move(const std::function<WizardPage*()>& pick);
    void updateButtons();
    WizardPage* enabledFrom(int start, int step) const;

    QStackedWidget* stack_ = nullptr;
    QList<WizardPage*> pages_;
    std::map<WizardButton, QPushButton*> buttons_;
    std::function<void(WizardFinish&)> onFinish_;
    std::function<void()> onCancel_;
};
