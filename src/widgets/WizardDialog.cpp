/*
 * Builds the wizard's stacked pages and its button bar, and runs page moves. Every move goes
 * through move(), which picks a target and runs the current page's exit handler inside
 * WidgetErrors::guarded. It then picks the target again and runs that page's enter handler. Only
 * after that does setCurrentPage show it, refresh the buttons and emit currentPageChanged.
 * updateButtons recomputes visibility, enabling and the default button whenever the current page
 * or a page's state changes.
 */
#include "widgets/WizardDialog.h"

#include "widgets/FieldBoundControl.h"
#include "widgets/WidgetErrors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

struct ButtonText
{
    WizardButton which;
    const char* objectName;
    QString caption;
};

} // namespace

WizardDialog::WizardDialog(QWidget* parent)
    : QDialog(parent)
{
    stack_ = new QStackedWidget(this);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 8);
    // Buttons go into the bar in this order; the stretch after Help pushes the others to the
    // right.
    const ButtonText texts[] = {
        {WizardButton::Help, "helpButton", QStringLiteral("&Help")},
        {WizardButton::First, "firstButton", QStringLiteral("Başlangıç sayfasına")},
        {WizardButton::Last, "lastButton", QStringLiteral("Son aşamaya")},
        {WizardButton::Back, "backButton", QStringLiteral("< Önceki")},
        {WizardButton::Next, "nextButton", QStringLiteral("Sonraki >")},
        {WizardButton::Finish, "finishButton", QStringLiteral("Bitir")},
        {WizardButton::Cancel, "cancelButton", QStringLiteral("İptal")},
    };
    for (const ButtonText& text : texts) {
        auto* button = new QPushButton(text.caption, this);
        button->setObjectName(QString::fromLatin1(text.objectName));
        // Focus must not make a button default; updateButtons sets the default explicitly.
        button->setAutoDefault(false);
        // Going back or cancelling does not wait for the fields to be right.
        if (text.which == WizardButton::Back || text.which == WizardButton::Cancel)
            button->setProperty(FieldBoundControl::kNeedsNoCheck, true);
        buttons_[text.which] = button;
        bar->addWidget(button);
        if (text.which == WizardButton::Help)
            bar->addStretch(1);
    }
    connect(buttons_[WizardButton::First], &QPushButton::clicked, this, &WizardDialog::firstPage);
    connect(buttons_[WizardButton::Last], &QPushButton::clicked, this, &WizardDialog::lastPage);
    connect(buttons_[WizardButton::Back], &QPushButton::clicked, this, &WizardDialog::priorPage);
    connect(buttons_[WizardButton::Next], &QPushButton::clicked, this, &WizardDialog::nextPage);
    connect(buttons_[WizardButton::Finish], &QPushButton::clicked, this, &WizardDialog::finish);
    connect(buttons_[WizardButton::Cancel], &QPushButton::clicked, this, &WizardDialog::cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stack_, 1);
    layout->addWidget(rule);
    layout->addLayout(bar);

    resize(520, 380);
    // With no pages yet there is no current page, so every button starts hidden.
    updateButtons();
}

WizardPage* WizardDialog::addPage(WizardPage::Kind kind, const QString& title, const QString& subtitle)
{
    auto* page = new WizardPage(kind, title, subtitle, stack_);
    pages_.append(page);
    stack_->addWidget(page);
    // A page's changed signal refreshes the bar, so enabling a page updates Next and Back at once.
    connect(page, &WizardPage::changed, this, &WizardDialog::updateButtons);
    updateButtons();
    return page;
}

WizardPage* WizardDialog::addWelcomePage(const QString& title, const QString& subtitle)
{
    return addPage(WizardPage::Kind::Welcome, title, subtitle);
}

WizardPage* WizardDialog::addInteriorPage(const QString& title, const QString& subtitle)
{
    return addPage(WizardPage::Kind::Interior, title, subtitle);
}

WizardPage* WizardDialog::addClosingPage(const QString& title, const QString& subtitle)
{
    return addPage(WizardPage::Kind::Closing, title, subtitle);
}

WizardPage* WizardDialog::page(int index) const
{
    return index >= 0 && index < pages_.size() ? pages_[index] : nullptr;
}

int WizardDialog::indexOf(const WizardPage* page) const
{
    // -1 for nullptr or a page not in this wizard.
    return static_cast<int>(pages_.indexOf(const_cast<WizardPage*>(page)));
}

WizardPage* WizardDialog::currentPage() const
{
    return qobject_cast<WizardPage*>(stack_->currentWidget());
}

int WizardDialog::currentIndex() const
{
    return stack_->currentIndex();
}

void WizardDialog::setCurrentPage(WizardPage* page)
{
    Q_ASSERT(indexOf(page) >= 0);
    // Debug builds assert; release builds ignore a foreign page.
    if (indexOf(page) < 0)
        return;
    stack_->setCurrentWidget(page);
    updateButtons();
    emit currentPageChanged(page);
}

bool WizardDialog::goToPage(WizardPage* target)
{
    return move([this, target]() -> WizardPage* {
        // Membership and the enabled flag are checked on each call, so the second pick in move()
        // sees pages the exit handler disabled.
        return target && indexOf(target) >= 0 && target->isPageEnabled() ? target : nullptr;
    });
}

bool WizardDialog::move(const std::function<WizardPage*()>& pick)
{
    WizardPage* from = currentPage();
    WizardPage* target = pick();
    // Nothing happens when there is no target or the target is already current.
    if (!target || target == from)
        return false;

    WizardPageChange change;
    change.from = from;
    change.to = target;
    // The direction comes from the first pick and is not recomputed after the second. With no
    // current page, indexOf gives -1, so any move counts as forward.
    change.forward = indexOf(target) > indexOf(from);
    // An exception from either handler makes handled false, and the wizard stays where it was.
    const bool handled = WidgetErrors::guarded([&] {
        if (from && from->onExitPage())
            from->onExitPage()(change);
        if (change.refused)
            return;
        // Leaving a page may enable or disable the pages after it (a page
        // that only administrators see): the target is chosen again.
        change.to = pick();
        // The second pick can find no page, or only the page being left; the move is then refused.
        if (!change.to || change.to == from) {
            change.refuse();
            return;
        }
        if (change.to->onEnterPage())
            change.to->onEnterPage()(change);
    });
    if (!handled || change.refused)
        return false;

    // A handler may have moved the wizard itself.
    if (currentPage() != from || !change.to->isPageEnabled())
        return false;
    setCurrentPage(change.to);
    return true;
}

QPushButton* WizardDialog::button(WizardButton which) const
{
    // buttons_ holds the seven buttons made in the constructor; at() throws std::out_of_range for
    // any other value.
    return buttons_.at(which);
}

WizardPage* WizardDialog::enabledFrom(int start, int step) const
{
    // Walks from start by step while inside the list. For pages 0 to 3 with page 2 disabled and
    // page 1 current, the next enabled page is 3.
    for (int i = start; i >= 0 && i < pages_.size(); i += step) {
        if (pages_[i]->isPageEnabled())
            return pages_[i];
    }
    return nullptr;
}

WizardPage* WizardDialog::nextEnabledPage() const
{
    // With no current page the index is -1, so the search starts at page 0.
    return enabledFrom(currentIndex() + 1, 1);
}

WizardPage* WizardDialog::priorEnabledPage() const
{
    // Index 0 has no prior page, and an empty wizard gives -1, so both cases yield nullptr.
    return currentIndex() > 0 ? enabledFrom(currentIndex() - 1, -1) : nullptr;
}

WizardPage* WizardDialog::firstEnabledPage() const
{
    return enabledFrom(0, 1);
}

WizardPage* WizardDialog::lastEnabledPage() const
{
    return enabledFrom(static_cast<int>(pages_.size()) - 1, -1);
}

void WizardDialog::nextPage()
{
    // The result is ignored; a refused move simply leaves the page as it was.
    move([this] { return nextEnabledPage(); });
}

void WizardDialog::priorPage()
{
    move([this] { return priorEnabledPage(); });
}

void WizardDialog::firstPage()
{
    move([this] { return firstEnabledPage(); });
}

void WizardDialog::lastPage()
{
    move([this] { return lastEnabledPage(); });
}

void WizardDialog::finish()
{
    // An untouched decision closes the wizard with Accepted.
    WizardFinish decision;
    const bool handled = WidgetErrors::guarded([&] {
        if (onFinish_)
            onFinish_(decision);
    });
    // A handler that throws keeps the wizard open, as stayOpen would.
    if (handled && !decision.keepOpen)
        done(QDialog::Accepted);
}

void WizardDialog::cancel()
{
    // The wizard closes whatever the handler does: a failure while
    // discarding is reported, and the user is not kept in the wizard.
    WidgetErrors::guarded([&] {
        if (onCancel_)
            onCancel_();
    });
    done(QDialog::Rejected);
}

void WizardDialog::updateButtons()
{
    WizardPage* current = currentPage();
    // With no current page every button is hidden.
    const WizardButtons shown = current ? current->visibleButtons() : WizardButtons{};
    for (auto& [which, button] : buttons_)
        button->setVisible(shown.testFlag(which));

    const bool hasNext = current && nextEnabledPage();
    const bool hasPrior = current && priorEnabledPage();
    buttons_[WizardButton::Next]->setEnabled(hasNext);
    buttons_[WizardButton::Back]->setEnabled(hasPrior);
    // First and Last are disabled when the current page already is the first or last enabled one.
    buttons_[WizardButton::First]->setEnabled(current && firstEnabledPage() != current);
    buttons_[WizardButton::Last]->setEnabled(current && lastEnabledPage() != current);

    // Enter on a page presses the button that goes on.
    const bool closing = current && current->kind() == WizardPage::Kind::Closing;
    // Next is the default everywhere except on a Closing page, where Finish is.
    buttons_[WizardButton::Next]->setDefault(!closing);
    buttons_[WizardButton::Finish]->setDefault(closing);
}
