#pragma once

#include <QFlags>
#include <QWidget>

#include <functional>

class QLabel;
class WizardPage;

// The buttons of a wizard's button bar.
enum class WizardButton {
    First = 0x01,  // "Başlangıç sayfasına"
    Last = 0x02,   // "Son aşamaya"
    Back = 0x04,   // "< Önceki"
    Next = 0x08,   // "Sonraki >"
    Finish = 0x10, // "Bitir"
    Cancel = 0x20, // "İptal"
    Help = 0x40,   // "&Help"
};
Q_DECLARE_FLAGS(WizardButtons, WizardButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(WizardButtons)

// A page change about to happen. The exit handler of the page being left and
// the enter handler of the page being entered both get it before the new page
// is shown; either may refuse, and the wizard then stays where it is.
struct WizardPageChange
{
    WizardPage* from = nullptr;
    WizardPage* to = nullptr;
    bool forward = true; // the target lies after the page being left
    bool refused = false;

    void refuse() { refused = true; }
};

// One page of a WizardDialog: a header with title and subtitle and a body
// that the owner fills. Welcome and closing pages carry a full-width header
// with a side band; interior pages a header band above the body.
class WizardPage : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Welcome, Interior, Closing };
    using ChangeHandler = std::function<void(WizardPageChange&)>;

    WizardPage(Kind kind, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    QString title() const;
    void setTitle(const QString& title);
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);

    // The area below the header; give it a layout and controls.
    QWidget* body() const { return body_; }

    // A disabled page is skipped by the page buttons and cannot be entered.
    bool isPageEnabled() const { return pageEnabled_; }
    void setPageEnabled(bool enabled);

    // Which buttons the bar shows while this page is current. Welcome and
    // interior pages show back, next and cancel; the closing page back,
    // finish and cancel.
    WizardButtons visibleButtons() const { return buttons_; }
    void setVisibleButtons(WizardButtons buttons);

    void setOnEnterPage(ChangeHandler handler) { onEnter_ = std::move(handler); }
    void setOnExitPage(ChangeHandler handler) { onExit_ = std::move(handler); }
    const ChangeHandler& onEnterPage() const { return onEnter_; }
    const ChangeHandler& onExitPage() const { return onExit_; }

    static WizardButtons defaultButtons(Kind kind);

signals:
    // Informational: the page's title, enabled state or buttons changed.
    void changed();

private:
    Kind kind_;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QWidget* body_ = nullptr;
    bool pageEnabled_ = true;
    WizardButtons buttons_;
    ChangeHandler onEnter_;
    ChangeHandler onExit_;
};
