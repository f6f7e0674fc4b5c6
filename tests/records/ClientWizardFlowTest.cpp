// The client family's wizards beyond the table: the client wizard's pages
// and buttons, the contact wizard's opening without a client, nested wizards
// opened by an empty list, and the opening on an empty table.

#include "records/WizardFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "records/clients/TfrmAddContactForTheClientWizard.h"
#include "records/clients/TfrmAddNewAgreementWizard.h"
#include "records/clients/TfrmAddNewClientWizard.h"
#include "records/clients/TfrmAddNewContractWizard.h"
#include "widgets/DBGrid.h"

#include <QPushButton>

namespace {

// ClientRow gives OneClient its single client, id 901, with every column that fillClient fills, so
// the table counts below include it: one seeded row plus one saved row gives 2.
const QString ClientRow = QStringLiteral(
    "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
    "VALUES (901, 'ACME', 'ACME Çeviri A.Ş.', 'Kadıköy', 'Kadıköy', '123', '0216 1')");

// fillClient types the six client columns through WizardFlow::type and builds CLI_NAME from the
// short name, so "BETA" gives "BETA Ltd.". Callers use it once the client page is current, and it
// includes CLI_PHONE_1, which the first test shows the page demands.
void fillClient(RecordWizard& w, const QString& shortName)
{
    WizardFlow::type(w, "CLI_SH_NM", shortName);
    WizardFlow::type(w, "CLI_NAME", shortName + QStringLiteral(" Ltd."));
    WizardFlow::type(w, "CLI_ADDR", QStringLiteral("Beşiktaş"));
    WizardFlow::type(w, "CLI_TAX_OFF", QStringLiteral("Beşiktaş"));
    WizardFlow::type(w, "CLI_TAX_ID", QStringLiteral("987"));
    WizardFlow::type(w, "CLI_PHONE_1", QStringLiteral("0212 2"));
}

// An office without records.
class EmptyOffice : public WizardFlow
{
};

// One client, nothing else.
class OneClient : public WizardFlow
{
protected:
    // The fixture seeds exactly this row, so OneClient's counts start at one client and no
    // agreements or contacts.
    QStringList seedRows() const override { return {ClientRow}; }
};

// The second nextPage, with only CLI_PHONE_1 left empty, must be refused. The wizard stays on the
// client page, reports one error and keeps the row in Insert. Typing the phone then lets the same
// call reach the contacts page, and finish saves the row.
TEST_F(OneClient, LeavingTheClientPageWithARequiredFieldEmptyKeepsTheWizardThere)
{
    ScriptedUser user;
    // The script runs while trigger at 187 has the wizard open, and its return value stands for
    // the dialog's result.
    user.expectDialog<TfrmAddNewClientWizard>([&](TfrmAddNewClientWizard& w) {
        w.nextPage();
        // Everything but the first phone number, which is required.
        type(w, "CLI_SH_NM", QStringLiteral("BETA"));
        type(w, "CLI_NAME", QStringLiteral("Beta Ltd."));
        type(w, "CLI_ADDR", QStringLiteral("Beşiktaş"));
        type(w, "CLI_TAX_OFF", QStringLiteral("Beşiktaş"));
        type(w, "CLI_TAX_ID", QStringLiteral("987"));
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageClient);
        // takeErrors empties the collected reports, so exactly one report must come from this
        // refused move alone.
        const QStringList reported = takeErrors();
        EXPECT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported.value(0).contains(QStringLiteral("must have a value"))) << reported.join(QString()).toStdString();
        // The clients dataset is still in Insert, so the half-typed row was neither posted nor
        // discarded by the refusal.
        EXPECT_EQ(ds(Datasets::IBDataSetClients).state(), DatasetState::Insert);

        type(w, "CLI_PHONE_1", QStringLiteral("0212 3"));
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageContacts);
        w.finish();
        return int(QDialog::Accepted);
    });
    trigger(Action::AC_AddNewClient);
    EXPECT_TRUE(user.done());
    // The two clients are the seeded ACME and the BETA saved by finish.
    EXPECT_EQ(count("TBL_CLIENTS"), 2);
}

// The three add clicks use the queued answers in order: No, then Yes with the contact wizard for
// "Ece", then Yes for "Can". The two delete clicks take No and then Yes. The table ends with 2
// added minus 1 deleted.
TEST_F(OneClient, ContactsAreAddedAndDeletedFromTheClientWizardsContactsPage)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNewClientWizard>([&](TfrmAddNewClientWizard& w) {
        w.nextPage();
        fillClient(w, QStringLiteral("BETA"));
        w.nextPage();
        // Leaving the client page has already given the new row a key, and the new contacts must
        // carry it as CLI_CNT_CLI_FR_ID, as checked at 213.
        const qlonglong client = ds(Datasets::IBDataSetClients).value(QStringLiteral("CLIENT_ID")).toLongLong();
        EXPECT_GT(client, 0);
        QPushButton* add = w.addButton(w.JvWizardInteriorPageContacts);
        QPushButton* remove = w.deleteButton(w.JvWizardInteriorPageContacts);
        EXPECT_EQ(add->toolTip(), QStringLiteral("Temas kişisi ekle!..."));
        EXPECT_EQ(remove->toolTip(), QStringLiteral("Temas kişisini sil!..."));
        // The detail fields and grid only show the new client's contacts.
        EXPECT_FALSE(w.control(QStringLiteral("CLI_CNT_PRSN_NM"))->isEnabled());
        EXPECT_FALSE(w.grid(w.JvWizardInteriorPageContacts)->isEnabled());

        add->click(); // answered No: nothing happens
        add->click(); // answered Yes: the contact wizard
        add->click();
        // The two rows are Ece and Can, because the click answered No added nothing.
        EXPECT_EQ(ds(Datasets::IBDataSetClient_PersonSlave).recordCount(), 2);
        EXPECT_EQ(ds(Datasets::IBDataSetClient_PersonSlave).value(QStringLiteral("CLI_CNT_CLI_FR_ID")).toLongLong(), client);
        // The wizard is back on its page; the main window stays on the nested wizard's sheet.
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageContacts);
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetClientsPersons"));

        remove->click(); // No
        EXPECT_EQ(ds(Datasets::IBDataSetClient_PersonSlave).recordCount(), 2);
        remove->click(); // Yes
        EXPECT_EQ(ds(Datasets::IBDataSetClient_PersonSlave).recordCount(), 1);
        // The wizard moves past the contacts page before finish, which writes the client and its
        // remaining contact.
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    // addContact queues a pair of expectations: the Yes to the add question and then the contact
    // wizard's script. It runs them in that order for every call, and the name is copied into the
    // inner script.
    auto addContact = [&](const char* name) {
        user.expectMessage(K::AddContactForNewClient, Answer::Yes, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
        user.expectDialog<TfrmAddContactForTheClientWizard>([name](TfrmAddContactForTheClientWizard& c) {
            c.nextPage();
            type(c, "CLI_CNT_PRSN_NM", QString::fromUtf8(name));
            c.nextPage();
            c.finish();
            return int(QDialog::Accepted);
        });
    };
    // Expectations are queued in the order of the clicks inside the dialog script: the lone No
    // first, then the two added contacts, then the two delete answers.
    user.expectMessage(K::AddContactForNewClient, Answer::No);
    addContact("Ece");
    addContact("Can");
    user.expectMessage(K::DeleteContactQuestion, Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    user.expectMessage(K::DeleteContactQuestion, Answer::Yes);
    trigger(Action::AC_AddNewClient);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // The count is 1 because the two contacts were saved and one of them was deleted before
    // finish.
    EXPECT_EQ(count("TBL_CLIENT_CONTACTS"), 1);
}

// Even with no contact to delete, the delete button first asks DeleteContactQuestion, queued at
// 258. Only after the Yes does it report one error, and the wizard stays on the contacts page.
TEST_F(OneClient, DeletingWhenTheClientHasNoContactReportsTheEmptyList)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNewClientWizard>([&](TfrmAddNewClientWizard& w) {
        w.nextPage();
        fillClient(w, QStringLiteral("BETA"));
        w.nextPage();
        w.deleteButton(w.JvWizardInteriorPageContacts)->click();
        EXPECT_EQ(takeErrors().size(), 1);
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageContacts);
        // The test rejects without finish, and it checks only the dialogs and messages, not the
        // tables.
        return int(QDialog::Rejected);
    });
    user.expectMessage(K::DeleteContactQuestion, Answer::Yes);
    trigger(Action::AC_AddNewClient);
    EXPECT_TRUE(user.done());
}

// A click on the empty CLI_AGREE_ID_FR inside the client wizard opens the agreement wizard on top
// of it, scripted at 284. Afterwards the half-entered BETA row is intact and the lookup offers the
// new agreement. Cancelling the outer wizard then brings two messages and leaves only the seeded
// client.
TEST_F(OneClient, AnEmptyAgreementListOpensTheAgreementWizardAndReturnsToTheClientStillBeingEntered)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNewClientWizard>([&](TfrmAddNewClientWizard& w) {
        w.nextPage();
        type(w, "CLI_SH_NM", QStringLiteral("BETA"));
        // The click returns only after the nested agreement wizard's script has finished, so the
        // checks below see the saved agreement.
        click(w, "CLI_AGREE_ID_FR");
        // Back in the outer wizard: its client is still being entered.
        EXPECT_EQ(ds(Datasets::IBDataSetClients).state(), DatasetState::Insert);
        EXPECT_EQ(ds(Datasets::IBDataSetClients).value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("BETA"));
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageClient);
        // The new agreement is offered now, and choosing it shows its text.
        EXPECT_EQ(w.lookupOf(QStringLiteral("CLI_AGREE_ID_FR"))->count(), 1);
        // Index 0 is the single agreement, and choosing it fills the lookup column
        // CLI_AGREE_TEXT_LU from that agreement's text.
        choose(w, "CLI_AGREE_ID_FR", 0);
        EXPECT_EQ(ds(Datasets::IBDataSetClients).value(QStringLiteral("CLI_AGREE_TEXT_LU")).toString(),
                  QStringLiteral("Standart metin"));
        // A second click with a list that has rows opens nothing.
        click(w, "CLI_AGREE_ID_FR");
        // Cancelling discards the BETA row, which is why TBL_CLIENTS still counts 1 at 298.
        w.cancel();
        return int(QDialog::Rejected);
    });
    user.expectDialog<TfrmAddNewAgreementWizard>([&](TfrmAddNewAgreementWizard& a) {
        // While the nested wizard is open, the main window shows the agreement texts sheet.
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetWelcomeAgreementTexts"));
        a.nextPage();
        type(a, "AGREEMENT_SH_NM", QStringLiteral("Standart"));
        type(a, "AGREEMENT_TEXT", QStringLiteral("Standart metin"));
        a.nextPage();
        a.finish();
        return int(QDialog::Accepted);
    });
    // Cancelling the client wizard shows ClientCancelled and then ContactCancelled, both answered
    // Ok.
    user.expectMessage(K::ClientCancelled, Answer::Ok);
    user.expectMessage(K::ContactCancelled, Answer::Ok);
    trigger(Action::AC_AddNewClient);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count("TBL_AGREEMENT"), 1);
    EXPECT_EQ(count("TBL_CLIENTS"), 1);
}

// The two parts use separate ScriptedUsers, so the first part's expectations must all be used
// before the second part starts.
TEST_F(EmptyOffice, TheContactWizardWithoutAnyClientLeadsThroughTheClientWizardFirst)
{
    // Cancelled client wizard: no contact wizard follows, no contact row remains.
    {
        ScriptedUser user;
        // With no client, the contact action first shows NoClientMustAdd with only an Ok button.
        // It then opens the client wizard on the clients sheet.
        user.expectMessage(K::NoClientMustAdd, Answer::Ok, {.caption = K::Caption, .buttons = Ui::Buttons::Ok});
        user.expectDialog<TfrmAddNewClientWizard>([&](TfrmAddNewClientWizard& w) {
            EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetClientsClients"));
            w.cancel();
            return int(QDialog::Rejected);
        });
        user.expectMessage(K::ClientCancelled, Answer::Ok);
        user.expectMessage(K::ContactCancelled, Answer::Ok);
        trigger(Action::AC_AddContactForTheClient);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        // A cancelled client wizard leaves no contact row behind, and the contact dataset is not
        // left mid-edit.
        EXPECT_EQ(count("TBL_CLIENT_CONTACTS"), 0);
        EXPECT_FALSE(ds(Datasets::IBDataSetClient_PersonSlave).isEditing());
    }
    // A client entered: the contact wizard follows with a contact of that client.
    ScriptedUser user;
    user.expectMessage(K::NoClientMustAdd, Answer::Ok);
    user.expectDialog<TfrmAddNewClientWizard>([&](TfrmAddNewClientWizard& w) {
        // The three nextPage calls go onto the client page, onto the contacts page and past it.
        // Then finish saves ACME with no contacts.
        w.nextPage();
        fillClient(w, QStringLiteral("ACME"));
        w.nextPage();
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    user.expectDialog<TfrmAddContactForTheClientWizard>([&](TfrmAddContactForTheClientWizard& c) {
        // The contact wizard opens with a new contact row already in Insert.
        EXPECT_EQ(ds(Datasets::IBDataSetClient_PersonSlave).state(), DatasetState::Insert);
        c.nextPage();
        type(c, "CLI_CNT_PRSN_NM", QStringLiteral("Deniz"));
        c.nextPage();
        c.finish();
        return int(QDialog::Accepted);
    });
    trigger(Action::AC_AddContactForTheClient);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // Both tables hold a single row here, so the scalar queries compare the contact's client key
    // with the only client's id.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CLI_CNT_CLI_FR_ID FROM TBL_CLIENT_CONTACTS")),
              scalar(QStringLiteral("SELECT CLIENT_ID FROM TBL_CLIENTS")));
}

// Clicking the contract's empty CONT_CLI_ID_FR shows NoClientMustAdd and opens the client wizard
// on top of the contract wizard. Once ACME is saved, the lookup offers one client and the contract
// page stays current. Cancelling the contract wizard then shows ContractCancelled.
TEST_F(EmptyOffice, TheContractsClientListWithoutAnyClientOpensTheClientWizard)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNewContractWizard>([&](TfrmAddNewContractWizard& w) {
        w.nextPage();
        click(w, "CONT_CLI_ID_FR");
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageContract);
        EXPECT_EQ(w.lookupOf(QStringLiteral("CONT_CLI_ID_FR"))->count(), 1);
        w.cancel();
        return int(QDialog::Rejected);
    });
    user.expectMessage(K::NoClientMustAdd, Answer::Ok, {.caption = K::Caption, .buttons = Ui::Buttons::Ok});
    user.expectDialog<TfrmAddNewClientWizard>([&](TfrmAddNewClientWizard& w) {
        w.nextPage();
        fillClient(w, QStringLiteral("ACME"));
        w.nextPage();
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    user.expectMessage(K::ContractCancelled, Answer::Ok);
    trigger(Action::AC_AddNewContract);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
}

// Each trigger runs one agreement wizard to its end, using one dialog script and one cancel
// message in the order queued.
TEST_F(EmptyOffice, OnAnEmptyTableTheFirstValueTypedStartsTheRowAndCancelStillSaysSo)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNewAgreementWizard>([&](TfrmAddNewAgreementWizard& w) {
        Dataset& agreements = ds(Datasets::IBDataSetAgreements);
        EXPECT_EQ(agreements.state(), DatasetState::Browse);
        w.nextPage();
        type(w, "AGREEMENT_SH_NM", QStringLiteral("Genel"));
        // The first typed value moves the agreements dataset from Browse to Insert, so no row
        // exists until a field is filled.
        EXPECT_EQ(agreements.state(), DatasetState::Insert);
        // The record events gave the new row its defaults.
        EXPECT_EQ(agreements.value(QStringLiteral("AGREEMENT_FOR_TRANSLATOR")).toInt(), 0);
        w.cancel();
        return int(QDialog::Rejected);
    });
    user.expectMessage(K::AgreementCancelled, Answer::Ok);
    // Untouched, Cancel has nothing to discard and says so all the same.
    user.expectDialog<TfrmAddNewAgreementWizard>([&](TfrmAddNewAgreementWizard& w) {
        w.cancel();
        return int(QDialog::Rejected);
    });
    user.expectMessage(K::AgreementCancelled, Answer::Ok);
    trigger(Action::AC_AddNewAgreement);
    trigger(Action::AC_AddNewAgreement);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // Neither cancel left a saved row or an open insert.
    EXPECT_EQ(count("TBL_AGREEMENT"), 0);
    EXPECT_EQ(ds(Datasets::IBDataSetAgreements).state(), DatasetState::Browse);
}

} // namespace
