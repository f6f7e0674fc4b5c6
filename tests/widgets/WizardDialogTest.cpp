/*
 * Drives WizardDialog through its buttons and through the nextPage, priorPage, jump and goToPage
 * calls. It checks the current page, which handlers ran and with what, and the dialog's result and
 * visibility. Page exit and enter handlers receive a WizardPageChange carrying from, to and
 * forward, and may refuse it; the finish handler may ask to stay open. Errors thrown from handlers
 * are seen through the recorder's errors list. Tests position the wizard with setCurrentPage
 * first, which itself raises no handlers.
 */
#include "ErrorRecorder.h"

#include "common/TerminateProcess.h"
#include "db/dataset/ConvertError.h"
#include "widgets/WizardDialog.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// welcome, two interior pages and the closing page, shown and standing on the welcome page.
class WizardFixture : public ::testing::Test
{
protected:
    // Pages are added in navigation order. The wizard must be shown, because a button's isVisible
    // is false while its top-level window is hidden.
    void SetUp() override
    {
        welcome = wizard.addWelcomePage(QStringLiteral("Hoş Geldiniz!"), QStringLiteral("Lütfen ekleyiniz!.."));
        first = wizard.addInteriorPage(QStringLiteral("Birinci"), QStringLiteral("Birinci sayfa"));
        second = wizard.addInteriorPage(QStringLiteral("İkinci"), QStringLiteral("İkinci sayfa"));
        closing = wizard.addClosingPage();
        wizard.show();
    }

    bool shows(WizardButton b) const { return wizard.button(b)->isVisible(); }
    bool enabled(WizardButton b) const { return wizard.button(b)->isEnabled(); }

    WizardDialog wizard;
    WizardPage* welcome = nullptr;
    WizardPage* first = nullptr;
    WizardPage* second = nullptr;
    WizardPage* closing = nullptr;
    ErrorRecorder recorder;
};

// Button captions are Turkish, and which buttons show depends on whether the page is a welcome,
// interior or closing page.
TEST_F(WizardFixture, ButtonsFollowThePageKind)
{
    EXPECT_EQ(wizard.currentPage(), welcome);
    EXPECT_EQ(wizard.button(WizardButton::Next)->text(), QStringLiteral("Sonraki >"));
    EXPECT_EQ(wizard.button(WizardButton::Back)->text(), QStringLiteral("< Önceki"));
    EXPECT_EQ(wizard.button(WizardButton::Finish)->text(), QStringLiteral("Bitir"));
    EXPECT_EQ(wizard.button(WizardButton::Cancel)->text(), QStringLiteral("İptal"));
    EXPECT_EQ(wizard.button(WizardButton::First)->text(), QStringLiteral("Başlangıç sayfasına"));
    EXPECT_EQ(wizard.button(WizardButton::Last)->text(), QStringLiteral("Son aşamaya"));

    // Welcome and interior pages: back, next, cancel.
    for (WizardPage* page : {welcome, first}) {
        wizard.setCurrentPage(page);
        EXPECT_TRUE(shows(WizardButton::Back) && shows(WizardButton::Next) && shows(WizardButton::Cancel));
        EXPECT_FALSE(shows(WizardButton::Finish) || shows(WizardButton::First) || shows(WizardButton::Last)
                     || shows(WizardButton::Help));
    }
    wizard.setCurrentPage(welcome);
    // Back is shown on the welcome page but disabled.
    EXPECT_FALSE(enabled(WizardButton::Back)); // nothing before the welcome page

    // The closing page: back, finish, cancel.
    wizard.setCurrentPage(closing);
    EXPECT_TRUE(shows(WizardButton::Back) && shows(WizardButton::Finish) && shows(WizardButton::Cancel));
    EXPECT_FALSE(shows(WizardButton::Next));
    // addClosingPage gives the closing page its own title and subtitle.
    EXPECT_EQ(closing->title(), QStringLiteral("İşlem"));
    EXPECT_EQ(closing->subtitle(), QStringLiteral("Tamam!..."));

    // A wizard that wants them shows the jump buttons too.
    first->setVisibleButtons(first->visibleButtons() | WizardButton::First | WizardButton::Last);
    wizard.setCurrentPage(first);
    EXPECT_TRUE(shows(WizardButton::First) && shows(WizardButton::Last));
}

// The exit handler of the page being left and the enter handler of the page being entered both get
// the same from and to.
TEST_F(WizardFixture, ExitAndEnterHandlersAreToldBothPages)
{
    WizardPageChange seenExit, seenEnter;
    first->setOnExitPage([&](WizardPageChange& c) { seenExit = c; });
    second->setOnEnterPage([&](WizardPageChange& c) { seenEnter = c; });
    wizard.setCurrentPage(first);

    // Here the page moves through a real click on Next, not through a call.
    QTest::mouseClick(wizard.button(WizardButton::Next), Qt::LeftButton);

    EXPECT_EQ(wizard.currentPage(), second);
    EXPECT_EQ(seenExit.from, first);
    EXPECT_EQ(seenExit.to, second);
    EXPECT_TRUE(seenExit.forward);
    EXPECT_EQ(seenEnter.from, first);
    EXPECT_EQ(seenEnter.to, second);

    // Going back is a change too, told as such.
    second->setOnExitPage([&](WizardPageChange& c) { seenExit = c; });
    // priorPage reports forward as false to the exit handler of the page being left.
    wizard.priorPage();
    EXPECT_EQ(wizard.currentPage(), first);
    EXPECT_EQ(seenExit.to, first);
    EXPECT_FALSE(seenExit.forward);
}

TEST_F(WizardFixture, RefusedChangeStaysOnThePage)
{
    bool refuseExit = true;
    first->setOnExitPage([&](WizardPageChange& c) {
        if (refuseExit)
            c.refuse();
    });
    bool entered = false;
    second->setOnEnterPage([&](WizardPageChange&) { entered = true; });
    wizard.setCurrentPage(first);

    // With the exit refused, the wizard stays on first and second's enter handler is not called.
    wizard.nextPage();
    EXPECT_EQ(wizard.currentPage(), first);
    EXPECT_FALSE(entered) << "the page refused to be left, the next one must not be entered";

    // The page being entered may refuse as well.
    refuseExit = false;
    // A refusal from the enter handler also leaves the wizard on first.
    second->setOnEnterPage([](WizardPageChange& c) { c.refuse(); });
    wizard.nextPage();
    EXPECT_EQ(wizard.currentPage(), first);
    // A refusal is not an error, so nothing is recorded.
    EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST_F(WizardFixture, HandlerErrorIsReportedAndTheWizardStays)
{
    first->setOnExitPage([](WizardPageChange&) {
        throw ConvertError(QStringLiteral("'x' is not a valid integer value"));
    });
    wizard.setCurrentPage(first);
    // The handler throws, so the change is dropped and the recorder gets one entry: the exception
    // text prefixed with "EConvertError: ".
    wizard.nextPage();
    EXPECT_EQ(wizard.currentPage(), first);
    ASSERT_EQ(recorder.errors.size(), 1);
    EXPECT_EQ(recorder.errors[0], QStringLiteral("EConvertError: 'x' is not a valid integer value"));
}

TEST_F(WizardFixture, FixedExitPointPassesThroughUnreported)
{
    first->setOnExitPage([](WizardPageChange&) { throw ProcessExit(120); });
    wizard.setCurrentPage(first);
    // ProcessExit is not treated as a handler error: it propagates out of nextPage, and nothing is
    // recorded.
    EXPECT_THROW(wizard.nextPage(), ProcessExit);
    EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST_F(WizardFixture, DisabledPagesAreSkippedBothWays)
{
    first->setPageEnabled(false);
    QStringList entered;
    for (WizardPage* p : {first, second, closing})
        p->setOnEnterPage([&entered, p](WizardPageChange&) { entered << p->title(); });

    // From welcome, nextPage skips the disabled first page to reach second, and priorPage from
    // second returns straight to welcome.
    wizard.nextPage();
    EXPECT_EQ(wizard.currentPage(), second);
    wizard.priorPage();
    EXPECT_EQ(wizard.currentPage(), welcome);
    EXPECT_FALSE(entered.contains(QStringLiteral("Birinci")));

    // The jump buttons skip disabled pages as well, and so does goToPage.
    closing->setPageEnabled(false);
    // With closing disabled too, lastPage stops at second, goToPage on the disabled first returns
    // false, and Next is disabled.
    wizard.lastPage();
    EXPECT_EQ(wizard.currentPage(), second);
    EXPECT_FALSE(wizard.goToPage(first));
    EXPECT_FALSE(enabled(WizardButton::Next)) << "no enabled page after the second";

    // Enabling a page again (as a page exit may do) brings it back into the order.
    first->setPageEnabled(true);
    // After re-enabling, firstPage followed by nextPage lands on first again.
    wizard.firstPage();
    wizard.nextPage();
    EXPECT_EQ(wizard.currentPage(), first);
}

TEST_F(WizardFixture, LeavingAPageCanSkipThePageAfterIt)
{
    // As a welcome page that shows the next page to administrators only.
    bool administrator = false;
    // The welcome exit handler runs before the next page is chosen, so disabling first there makes
    // the same nextPage go to second. The handler runs again on the later nextPage, this time with
    // administrator true.
    welcome->setOnExitPage([&](WizardPageChange&) { first->setPageEnabled(administrator); });
    WizardPage* entered = nullptr;
    second->setOnEnterPage([&](WizardPageChange& c) { entered = c.to; });

    wizard.nextPage();
    EXPECT_EQ(wizard.currentPage(), second) << "one click, the disabled page skipped";
    EXPECT_EQ(entered, second);

    wizard.firstPage();
    administrator = true;
    wizard.nextPage();
    EXPECT_EQ(wizard.currentPage(), first);
}

TEST_F(WizardFixture, FinishRunsItsHandlerAndAccepts)
{
    int finished = 0;
    // One click on Finish runs the handler once, accepts the dialog and hides it.
    wizard.setOnFinish([&](WizardFinish&) { ++finished; });
    wizard.setCurrentPage(closing);
    QTest::mouseClick(wizard.button(WizardButton::Finish), Qt::LeftButton);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(WizardFixture, FinishThatFailsOrDeclinesKeepsTheWizardOpen)
{
    wizard.setCurrentPage(closing);
    wizard.setOnFinish([](WizardFinish&) { throw ConvertError(QStringLiteral("post failed")); });
    // A throwing finish handler is recorded once, and the wizard stays visible on the closing
    // page.
    wizard.finish();
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.currentPage(), closing);
    EXPECT_EQ(recorder.errors.size(), 1);

    // stayOpen keeps the wizard visible without anything being thrown.
    wizard.setOnFinish([](WizardFinish& f) { f.stayOpen(); });
    wizard.finish();
    EXPECT_TRUE(wizard.isVisible());
}

TEST_F(WizardFixture, CancelRunsItsHandlerAndRejects)
{
    int cancelled = 0;
    wizard.setOnCancel([&] { ++cancelled; });
    wizard.setCurrentPage(first);
    QTest::mouseClick(wizard.button(WizardButton::Cancel), Qt::LeftButton);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(WizardFixture, CancelClosesEvenWhenItsHandlerFails)
{
    // Unlike finish, a throwing cancel handler is recorded, yet the dialog still rejects and
    // hides.
    wizard.setOnCancel([] { throw ConvertError(QStringLiteral("cancel failed")); });
    wizard.cancel();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(recorder.errors.size(), 1);
}

TEST_F(WizardFixture, CloseBoxRunsNeitherFinishNorCancel)
{
    int handled = 0;
    wizard.setOnFinish([&](WizardFinish&) { ++handled; });
    wizard.setOnCancel([&] { ++handled; });
    // close() takes the close-box path: neither handler runs, yet the result is Rejected.
    wizard.close();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

TEST_F(WizardFixture, StartingPageChosenInCodeRaisesNoEvents)
{
    int events = 0;
    welcome->setOnExitPage([&](WizardPageChange&) { ++events; });
    first->setOnEnterPage([&](WizardPageChange&) { ++events; });
    // setCurrentPage moves the wizard without calling welcome's exit handler or first's enter
    // handler.
    wizard.setCurrentPage(first);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(wizard.currentPage(), first);
}

} // namespace
