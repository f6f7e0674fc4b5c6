/*
 * Builds the client wizard from three pages: the client's fields over DSClients, a detail page
 * listing the client's contacts over DSClient_PersonsSlave with add and delete buttons, and a
 * closing page. Each interior page posts its own dataset when the user goes on. So the client is
 * stored before contacts are added, and a pending contact is stored before the closing page, which
 * leaves "Bitir" only to close. The birth/establishment date and agreement fields hand their exit
 * and empty-list cases to shared handlers.
 */
#include "records/clients/TfrmAddNewClientWizard.h"

#include "common/ConstantsUnt.h"
#include "records/EmptyListPrompt.h"
#include "records/clients/ContactFields.h"

using namespace WizardFields;

TfrmAddNewClientWizard::TfrmAddNewClientWizard(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Yeni Müşteri Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda müşteri ekleyiniz!.."))
{
    // The agreement lookup lists DSAgreementsforClients by AGREEMENT_ID and shows AGREEMENT_SH_NM.
    // The shown memo beside it displays CLI_AGREE_TEXT_LU.
    JvWizardInteriorPageClient = addFieldsPage(
        QStringLiteral("Müşteri ekle!"), QStringLiteral("Lütfen müşteri bilgilerini giriniz!..."), Sources::DSClients,
        {
            id("Müşteri Sıra No", "CLIENT_ID"),
            edit("Müşteri Kısa Adı", "CLI_SH_NM"),
            edit("Müşteri Adı", "CLI_NAME"),
            edit("Müşteri Adresi", "CLI_ADDR"),
            edit("Müşteri Vergi Dairesi", "CLI_TAX_OFF"),
            edit("Müşteri Vergi Numarası", "CLI_TAX_ID"),
            edit("Müşteri Telefon Numarası 1", "CLI_PHONE_1"),
            edit("Müşteri Telefon Numarası 2", "CLI_PHONE_2"),
            edit("Müşteri Cep Telefonu", "CLI_GSM"),
            edit("Müşteri Faks Numarası", "CLI_FAX"),
            edit("Müşteri Email Adresi", "CLI_EMAIL"),
            edit("Müşteri Web Adresi", "CLI_WEB"),
            memo("Müşteri Notları", "CLI_NOTES"),
            lookup("Müşteri Sözleşme Metni", "CLI_AGREE_ID_FR", Sources::DSAgreementsforClients, "AGREEMENT_ID",
                   "AGREEMENT_SH_NM", "Sözleşme metni seçiniz!..."),
            shownMemo("Müşterinin Sözleşme Metni", "CLI_AGREE_TEXT_LU"),
            date("Müşterinin Doğum/Kuruluş Tarihi", "CLI_DOB_OR_ESTB"),
        });
    // Adding runs AC_AddContactForTheClient after the question K::AddContactForNewClient. Deleting
    // asks K::DeleteContactQuestion.
    JvWizardInteriorPageContacts = addDetailPage(
        QStringLiteral("Temas kişisi ekle!..."),
        QStringLiteral("Lütfen istediğiniz kadar temas kişisi ekleyiniz!... (Zorunlu değildir!...)"),
        Sources::DSClient_PersonsSlave, contactFields(),
        {.addName = "btnAddContact",
         .deleteName = "btnDeleteContact",
         .addHint = "Temas kişisi ekle!...",
         .deleteHint = "Temas kişisini sil!...",
         .addAction = Action::AC_AddContactForTheClient,
         .addQuestion = K::AddContactForNewClient,
         .deleteQuestion = K::DeleteContactQuestion});
    JvWizardClosingPage = addClosingPage();

    // The client is stored before the contacts page, so each contact is added to a client that
    // already exists.
    postWhenGoingOn(JvWizardInteriorPageClient, Datasets::IBDataSetClients);
    postWhenGoingOn(JvWizardInteriorPageContacts, Datasets::IBDataSetClient_PersonSlave);
    // Nothing is left to post here: the going-on rules above and each contact wizard's own "Bitir"
    // have stored everything.
    setFinishRule(FinishRule::CloseOnly);
    // The contact first: a client moved away from would post its pending contact.
    setCancelRule({Datasets::IBDataSetClient_PersonSlave, Datasets::IBDataSetClients},
                  {K::ClientCancelled, K::ContactCancelled});

    // Leaving the date field runs the handler DBEditCLI_DOB_OR_ESTBExit.
    forwardExit(QStringLiteral("CLI_DOB_OR_ESTB"), FieldExit::DBEditCLI_DOB_OR_ESTBExit);
    // An empty agreement list opens the NoClientAgreement prompt instead of an empty choice.
    promptWhenEmpty(QStringLiteral("CLI_AGREE_ID_FR"), EmptyListPrompt::NoClientAgreement);
}

void TfrmAddNewClientWizard::open(RecordWizardHost& host)
{
    TfrmAddNewClientWizard wizard(host);
    wizard.run({"TabSheetMainClients", "JvPageControlClients", "TabSheetClientsClients"}, Datasets::IBDataSetClients);
}
