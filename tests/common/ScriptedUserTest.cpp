/*
 * Tests ScriptedUser, a test double that installs itself as the Ui while it lives. A test first
 * chains the steps it expects: messages, dialogs of a given type, file pickers, a print dialog and
 * a beep. Each Ui call then consumes the next step in order. A wrong kind of step, text, caption,
 * icon, buttons or answer raises a nonfatal gtest failure. An unscripted call gets a neutral
 * reply: No, Ok, Rejected, an empty name or false. A flow that keeps asking is stopped with
 * ScriptedUserGaveUp. Instances nest like a stack.
 */
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest-spi.h>
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPrinter>

namespace scripted_user_test {

// A small dialog of the kind a flow opens: a field and an OK button slot that
// may itself ask something.
class NameDialog : public QDialog
{
public:
    // The line edit is parented to the dialog, so it is deleted along with it.
    NameDialog()
        : edit(new QLineEdit(this))
    {
        setWindowTitle(QStringLiteral("Ad"));
    }
    // An empty name raises a warning and returns Rejected without closing, which is how a message
    // comes to be asked from inside a dialog step.
    int okClicked()
    {
        if (edit->text().isEmpty()) {
            Ui::warn(this, QStringLiteral("Ad boş!"));
            return Rejected;
        }
        accept();
        // After accept(), result() is Accepted.
        return result();
    }
    // Public, so that script lambdas can fill it.
    QLineEdit* edit;
};

// A second dialog type, used to trip the type check of expectDialog.
class OtherDialog : public QDialog
{
};

TEST(ScriptedUser, PlaysAScriptInOrder)
{
    ScriptedUser user;
    // Each expect call returns the user, so the chain order is the order in which the Ui calls
    // must come.
    user.expectMessage(K::RestartQuestion, Answer::No)
        .expectDialog<NameDialog>([](NameDialog& d) {
            d.edit->setText(QStringLiteral("Ayşe"));
            // Whatever the lambda returns is what Ui::exec returns to the code under test.
            return d.okClicked();
        })
        .expectOpenFileName(QStringLiteral("/tmp/fatura.png"))
        .expectPrintDialogScript([](QPrinter* p) {
            p->setOutputFileName(QStringLiteral("/tmp/x.pdf"));
            return true;
        })
        .expectBeep();
    EXPECT_FALSE(user.done());

    // The scripted No makes ask return false.
    EXPECT_FALSE(Ui::ask(nullptr, K::RestartQuestion));
    NameDialog dialog;
    EXPECT_EQ(Ui::exec(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("Ayşe"));
    EXPECT_EQ(Ui::openFileName(nullptr), QStringLiteral("/tmp/fatura.png"));
    QPrinter printer;
    EXPECT_TRUE(Ui::printDialog(&printer));
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/x.pdf"));
    Ui::beep();

    EXPECT_TRUE(user.done());
    // One transcript entry for each of the five steps.
    EXPECT_EQ(user.transcript().size(), 5);
}

TEST(ScriptedUser, AMessageAskedInsideADialogTakesItsPlaceInTheScript)
{
    ScriptedUser user;
    // The warning raised by okClicked is consumed as the next step while the dialog step is still
    // running; its caption and Warning icon are checked only because they are given here.
    user.expectDialog<NameDialog>([](NameDialog& d) { return d.okClicked(); })
        .expectMessage(QStringLiteral("Ad boş!"), Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
    NameDialog dialog;
    // The lambda's Rejected comes back from exec, and both steps are used up.
    EXPECT_EQ(Ui::exec(dialog), QDialog::Rejected);
    EXPECT_TRUE(user.done());
}

TEST(ScriptedUser, AnUnexpectedMessageFailsTheTestAndGetsANeutralAnswer)
{
    ScriptedUser user;
    Ui::Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = Ui::message(nullptr, K::Caption, K::RestartQuestion, Ui::Icon::None,
                                                 Ui::Buttons::YesNo),
                            "unexpected message box");
    // No is the neutral answer for a Yes/No box.
    EXPECT_EQ(answer, Answer::No);
    // The unexpected box is still written to the transcript.
    EXPECT_EQ(user.transcript().size(), 1);
}

TEST(ScriptedUser, AnotherTextFailsShowingExpectedAndActual)
{
    ScriptedUser user;
    user.expectMessage(K::NoOwnerData, Answer::Ok);
    EXPECT_NONFATAL_FAILURE(Ui::warn(nullptr, K::NoDatabaseData),
                            "expected: \"Şirket kayıt bilgileri yoktur!...\\r\\nLütfen");
    // A wrong text still uses up the step, so the script does not stall on it.
    EXPECT_TRUE(user.done()); // the box took its step all the same
}

TEST(ScriptedUser, ChecksCaptionIconAndButtonsWhenAsked)
{
    ScriptedUser user;
    // Only the option fields that are set are compared, and each mismatch is named in its own
    // failure.
    user.expectMessage(K::NoOwnerData, Answer::Ok, {.caption = K::CaptionInfo});
    EXPECT_NONFATAL_FAILURE(Ui::warn(nullptr, K::NoOwnerData), "another caption");
    user.expectMessage(K::NoOwnerData, Answer::Ok, {.icon = Ui::Icon::Error});
    EXPECT_NONFATAL_FAILURE(Ui::warn(nullptr, K::NoOwnerData, Ui::Icon::Information), "another icon");
    user.expectMessage(K::RestartQuestion, Answer::Yes, {.buttons = Ui::Buttons::YesNo});
    EXPECT_NONFATAL_FAILURE(
        Ui::message(nullptr, K::Caption, K::RestartQuestion, Ui::Icon::None, Ui::Buttons::YesNoCancel),
        "other buttons");
}

TEST(ScriptedUser, AnAnswerTheBoxDoesNotOfferFails)
{
    ScriptedUser user;
    user.expectMessage(K::NoOwnerData, Answer::Yes);
    Ui::Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = Ui::message(nullptr, K::Caption, K::NoOwnerData, Ui::Icon::Error, Ui::Buttons::Ok),
                            "not the scripted answer Yes");
    // A box that offers only Ok cannot give the scripted Yes, so Ok comes back instead.
    EXPECT_EQ(answer, Answer::Ok);
}

TEST(ScriptedUser, AStepOfAnotherKindFailsAndLeavesTheScriptWhereItWas)
{
    ScriptedUser user;
    user.expectDialog<NameDialog>([](NameDialog&) { return int(QDialog::Accepted); });
    // A step of another kind is not consumed, so the dialog step is still waiting afterwards.
    EXPECT_NONFATAL_FAILURE(Ui::warn(nullptr, K::NoOwnerData), "expected: dialog scripted_user_test::NameDialog");
    EXPECT_FALSE(user.done());
    NameDialog dialog;
    EXPECT_EQ(Ui::exec(dialog), QDialog::Accepted);
    EXPECT_TRUE(user.done());
}

TEST(ScriptedUser, ADialogOfAnotherTypeFails)
{
    ScriptedUser user;
    bool ran = false;
    user.expectDialog<NameDialog>([&ran](NameDialog&) {
        ran = true;
        return int(QDialog::Accepted);
    });
    OtherDialog other;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = Ui::exec(other), "expected the dialog scripted_user_test::NameDialog");
    // The script lambda never runs for a dialog of the wrong type, and exec gives Rejected.
    EXPECT_FALSE(ran);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(ScriptedUser, EveryKindOfStepIsCheckedWhenUnexpected)
{
    ScriptedUser user;
    // Each unscripted kind fails with its own wording and returns its neutral value.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Ui::openFileName(nullptr), QString()), "unexpected file-open dialog");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Ui::saveFileName(nullptr), QString()), "unexpected file-save dialog");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Ui::printDialog(nullptr)), "unexpected print dialog");
    EXPECT_NONFATAL_FAILURE(Ui::beep(), "unexpected beep");
    NameDialog dialog;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Ui::exec(dialog), QDialog::Rejected), "unexpected dialog scripted_user_test::NameDialog");
}

TEST(ScriptedUser, GivesUpOnAFlowThatKeepsAsking)
{
    ScriptedUser user;
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // A retry loop that stops only on Yes.
        auto loop = [] {
            // An unscripted ask answers No, so this loop would run forever if the user did not
            // give up.
            while (!Ui::ask(nullptr, QStringLiteral("Tekrar denensin mi?")))
                ;
        };
        EXPECT_THROW(loop(), ScriptedUser::ScriptedUserGaveUp);
    }
    // Exactly 100 failures are recorded by the time the user gives up.
    EXPECT_EQ(failures.size(), 100);
}

TEST(ScriptedUser, InstallsItselfForItsLifetime)
{
    EXPECT_EQ(Ui::installed(), nullptr);
    // With no user installed, a Ui call throws std::logic_error.
    EXPECT_THROW(Ui::beep(), std::logic_error);
    {
        ScriptedUser outer;
        EXPECT_EQ(Ui::installed(), &outer);
        {
            // The inner user replaces the outer one, and its destruction puts the outer one back.
            ScriptedUser inner;
            EXPECT_EQ(Ui::installed(), &inner);
        }
        EXPECT_EQ(Ui::installed(), &outer);
    }
    EXPECT_EQ(Ui::installed(), nullptr);
}

} // namespace scripted_user_test
