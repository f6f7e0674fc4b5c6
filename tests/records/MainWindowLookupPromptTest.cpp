// The main window's look-up fields while the list they would offer is
// empty: each offers or forces the wizard that creates the first entry, on
// a click and when the field is entered from another control.

#include "records/WizardFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "records/clients/TfrmAddNewAgreementWizard.h"
#include "records/clients/TfrmAddNewClientWizard.h"
#include "records/clients/TfrmAddNewContractWizard.h"
#include "records/orders/TfrmAddFileToTheOrder.h"
#include "records/translators/TfrmAddNewLanguage.h"
#include "records/translators/TfrmAddNewNotary.h"
#include "records/translators/TfrmAddNewPageStandardWizard.h"
#include "records/translators/TfrmAddNewTranslator.h"

#include <QApplication>
#include <QFocusEvent>

namespace {

using Expect = std::function<void(ScriptedUser&)>;

// opens<W> gives an Expect that queues one dialog of type W, rejected at once, so a case checks
// only that the right wizard opens.
template <class W>
Expect opens()
{
    return [](ScriptedUser& user) {
        user.expectDialog<W>([](W&) { return int(QDialog::Rejected); });
    };
}

// An empty message means no box comes before the wizard. A YesNo box is answered Yes on a click
// and No on Tab entry, and an Ok box is answered Ok both times.
struct PromptCase
{
    const char* column;
    QString message{}; // none: the wizard opens at once
    Ui::Buttons buttons = Ui::Buttons::Ok;
    Expect wizard{};
};

// Test names and failure messages show the case by its name.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.column; }

// The cases are held in a function-local static that is built on the first call, which
// INSTANTIATE_TEST_SUITE_P below makes.
const std::vector<PromptCase>& promptCases()
{
    static const std::vector<PromptCase> all = {
        {"CONT_CLI_ID_FR", K::NoClientMustAdd, Ui::Buttons::Ok, opens<TfrmAddNewClientWizard>()},
        {"ORD_CLI_ID_FR", K::NoClientMustAdd, Ui::Buttons::Ok, opens<TfrmAddNewClientWizard>()},
        // The contact wizard itself asks for a client first when there is none.
        {"ORD_CLI_CONT_ID_FR", K::NoContactAskAdd, Ui::Buttons::YesNo,
         [](ScriptedUser& user) {
             // The order is NoContactAskAdd answered Yes, then NoClientMustAdd, then the client
             // wizard.
             user.expectMessage(K::NoClientMustAdd, Answer::Ok);
             opens<TfrmAddNewClientWizard>()(user);
         }},
        {"ORD_CONTR_ID_FR", K::NoContractAskAdd, Ui::Buttons::YesNo, opens<TfrmAddNewContractWizard>()},
        {"ORD_LANG_PAIR_ID_FR", {}, Ui::Buttons::Ok, opens<TfrmAddNewLanguage>()},
        {"ORD_ASSG_TR_LANG_PAIR_ID_FR", {}, Ui::Buttons::Ok, opens<TfrmAddNewLanguage>()},
        {"TRA_LAN_P_LAN_PAIR_ID_FR", {}, Ui::Buttons::Ok, opens<TfrmAddNewLanguage>()},
        {"ORD_PG_STD_ID_FR", {}, Ui::Buttons::Ok, opens<TfrmAddNewPageStandardWizard>()},
        {"TRA_LAN_P_PG_ST_ID_FR", {}, Ui::Buttons::Ok, opens<TfrmAddNewPageStandardWizard>()},
        {"ORD_ASSG_TR_ASSG_TR_ID_FR", {}, Ui::Buttons::Ok, opens<TfrmAddNewTranslator>()},
        {"ORD_ASSG_TR_FILE_ID_FR", K::NoOrderFileAskAdd, Ui::Buttons::YesNo, opens<TfrmAddFileToTheOrder>()},
        {"ORD_NOT_NOT_ID_FR", K::NoNotaryAskAdd, Ui::Buttons::YesNo, opens<TfrmAddNewNotary>()},
        {"TRA_NOT_NOT_ID_FR", K::NoNotaryAskAdd, Ui::Buttons::YesNo, opens<TfrmAddNewNotary>()},
        {"CLI_AGREE_ID_FR", {}, Ui::Buttons::Ok, opens<TfrmAddNewAgreementWizard>()},
        {"TRNSLTR_AGREE_FR_ID", {}, Ui::Buttons::Ok, opens<TfrmAddNewAgreementWizard>()},
    };
    return all;
}

class MainWindowLookupPrompt : public WizardFlow, public ::testing::WithParamInterface<PromptCase>
{
protected:
    // The lookup is found by object name, for example DBLkpCmbBxCONT_CLI_ID_FR. The result is
    // nullptr when the main window has no such child.
    DBLookupComboBox* field(const char* column) const
    {
        return frm->findChild<DBLookupComboBox*>(QStringLiteral("DBLkpCmbBx") + QLatin1String(column));
    }
    // Sending the FocusIn event directly hands the field a chosen reason without moving the real
    // focus, so only the reason decides whether the field prompts.
    static void focusIn(QWidget* w, Qt::FocusReason reason)
    {
        QFocusEvent event(QEvent::FocusIn, reason);
        QApplication::sendEvent(w, &event);
    }
};

// Each case is run twice: first by a click answered positively, then by Tab entry answered
// negatively. Each pass uses its own ScriptedUser, so every queued step must be used.
TEST_P(MainWindowLookupPrompt, AClickOnTheEmptyListOffersItsWizard)
{
    const PromptCase& c = GetParam();
    DBLookupComboBox* combo = field(c.column);
    ASSERT_NE(combo, nullptr) << c.column;
    ScriptedUser user;
    if (!c.message.isEmpty()) {
        const Answer answer = c.buttons == Ui::Buttons::YesNo ? Answer::Yes : Answer::Ok;
        user.expectMessage(c.message, answer, {.caption = K::Caption, .buttons = c.buttons});
    }
    c.wizard(user);
    emit combo->clicked();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();

    // Entering the field with the Tab key asks the same.
    ScriptedUser again;
    // Tab entry answers a YesNo box with No, so no wizard is queued for it. Ok-only boxes and
    // message-less fields still open their wizard.
    if (!c.message.isEmpty())
        again.expectMessage(c.message, c.buttons == Ui::Buttons::YesNo ? Answer::No : Answer::Ok);
    if (c.buttons != Ui::Buttons::YesNo)
        c.wizard(again);
    focusIn(combo, Qt::TabFocusReason);
    EXPECT_TRUE(again.done()) << again.remaining().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fields, MainWindowLookupPrompt, ::testing::ValuesIn(promptCases()),
                         [](const ::testing::TestParamInfo<PromptCase>& p) {
                             return std::string(p.param.column);
                         });

class MainWindowLookupFocus : public MainWindowLookupPrompt
{
};

// Only a click and Tab entry prompt. Focus coming back to the window, or arriving by the mouse or
// a popup, asks nothing, and once the list has a row neither way asks.
TEST_F(MainWindowLookupFocus, ComingBackToTheWindowOrTheClicksOwnFocusAskNothingAndAFilledListNever)
{
    DBLookupComboBox* agreement = field("CLI_AGREE_ID_FR");
    ASSERT_NE(agreement, nullptr);
    {
        ScriptedUser user; // any box or wizard would be unexpected
        focusIn(agreement, Qt::ActiveWindowFocusReason);
        focusIn(agreement, Qt::MouseFocusReason);
        focusIn(agreement, Qt::PopupFocusReason);
        // An empty transcript means no box or dialog appeared for any of the three reasons.
        EXPECT_TRUE(user.transcript().isEmpty()) << user.transcript().join(QLatin1Char('\n')).toStdString();
    }
    exec(QStringLiteral("INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR) "
                        "VALUES (901, 'Genel', 0)"));
    // The row goes in by SQL, so the look-up's query is reopened for the list to contain it.
    dm().reopen(Datasets::IBQueryAgreementsforClients);
    ScriptedUser user;
    emit agreement->clicked();
    focusIn(agreement, Qt::TabFocusReason);
    EXPECT_TRUE(user.transcript().isEmpty()) << user.transcript().join(QLatin1Char('\n')).toStdString();
}

} // namespace
