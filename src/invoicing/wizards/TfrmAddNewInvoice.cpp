#include "invoicing/wizards/TfrmAddNewInvoice.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/dataset/Dataset.h"
#include "invoicing/wizards/InvoiceFieldHandlers.h"
#include "records/EmptyListPrompt.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/WidgetErrors.h"

#include <QPushButton>

using namespace WizardFields;

TfrmAddNewInvoice::TfrmAddNewInvoice(RecordWizardHost& host, InvoiceFieldHandlers& handlers)
    : RecordWizard(host, QStringLiteral("Yeni Fatura Oluşturma Shiribazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda yeni fatura oluşturunuz!.."))
    , handlers_(handlers)
{
    JvWizardWelcomePagePageStandards = page(0);
    JvWizardInteriorPageAddNewInvoice = addFieldsPage(
        QStringLiteral("Fatura oluştur!"), QStringLiteral("Lütfen yeni fatura oluşturunuz!..."), Sources::DSInvoice,
        {
            id("Sıra No", "INVOICE_ID"),
            disabled("Müşteri No", "INV_CLI_ID_FR"),
            lookup("Müşteri Adı", "INV_CLI_ID_FR", Sources::DSClients, "CLIENT_ID", "CLI_NAME;CLI_SH_NM"),
            edit("Müşteri Adresi", "INV_CLI_ADDR"),
            edit("Müşteri VD", "INV_CLI_TAX_OFF"),
            edit("Müşteri Vergi No", "INV_CLI_TAX_ID"),
            date("Fatura Tarihi", "INV_DATE"),
            timeOfDay("Fatura Saati", "INV_TIME"),
            date("Sevk Tarihi", "INV_SHIP_DATE"),
            date("Gerçek Teslimat Tarihi", "INV_DLVRY_DATE"),
            disabled("Ara Toplam", "INV_TOTAL"),
            disabled("Toplam KDV", "INV_TAX"),
            disabled("Fatura Genel Toplamı", "INV_GRAND_TOTAL"),
            shownMemo("Yazıyla Toplam Tutar", "INV_GRAND_TOT_IN_WRITING"),
            lookup("Banka Bilgilerini Seçiniz", "INV_BANK_ID_FR", Sources::DSInvoiceBanks, "BANKS_ID", "BNK_NM_SHRT"),
            lookup("Para Birimini Seçiniz", "INV_CUR_ID_FR", Sources::DSInvoiceCurrencies, "INV_CURRENCIES_ID",
                   "INV_CUR_NM;INV_CUR_SYMBOL"),
            memo("Fatura Notları", "INV_NOTES"),
        });
    JvWizardInteriorPageInvoiceItems = addDetailPage(
        QStringLiteral("Fatura Kalemi Ekle!"), QStringLiteral("Lütfen faturaya fatura kalemi ekleyiniz!..."),
        Sources::DSInvoiceItemsSlave,
        {id("Fatura Kalemi Sıra No", "INV_ITEMS_ID"), id("Sipariş Sıra No", "INV_ITEMS_ORD_ID_FR"),
         id("Sipariş Ekstrası Sıra No", "INV_ITEMS_ORD_EXT_ID_FR"), id("(Varsa) Kod Numarası", "INV_ITEMS_CODE_NO"),
         id("Malın Cinsi (Tercümenin Açıklaması)", "INV_ITEMS_DESCR"), id("Miktar", "INV_ITEMS_QTY"),
         id("Birim Fiyat", "INV_ITEMS_UNIT_PRICE"), id("Vergi Oranı", "INV_ITEMS_TAX_RATE"),
         id("Brüt Toplam", "INV_ITEMS_GRSS_TOT"), id("KDV Tutarı", "INV_ITEMS_TAX_TOTAL"),
         id("Net Toplam (+KDV)", "INV_ITEMS_GRAND_TOTAL")},
        {.addName = "BitBtn1",
         .deleteName = "BitBtn2",
         .addHint = "Faturaya fatura kalemi ekle!...",
         .deleteHint = "Faturadan fatura kalemi sil!...",
         .addAction = Action::AC_AddInvoiceItemsToInvoice,
         .deleteQuestion = K::DeleteInvoiceItemQuestion});
    JvWizardWelcomePageSonAddNewInvoice = addClosingPage();

    // The item is deleted only when the invoice has one.
    QPushButton* remove = deleteButton(JvWizardInteriorPageInvoiceItems);
    remove->disconnect(this);
    connect(remove, &QPushButton::clicked, this, [this] { WidgetErrors::guarded([this] { BitBtn2Click(); }); });

    // The invoice must be stored before items can refer to it.
    postWhenGoingOn(JvWizardInteriorPageAddNewInvoice, Datasets::IBDataSetInvoice);
    postWhenGoingOn(JvWizardInteriorPageInvoiceItems, Datasets::IBDataSetInvoiceItemsSlave);
    setFinishRule(FinishRule::PostIfModifiedOrStay, {Datasets::IBDataSetInvoice, Datasets::IBDataSetInvoiceItemsSlave});
    setCancelRule({Datasets::IBDataSetInvoice, Datasets::IBDataSetInvoiceItemsSlave});

    // The client, bank and currency choices meet the invoice sheet's handlers.
    DBLookupComboBox* client = lookupOf(QStringLiteral("INV_CLI_ID_FR"));
    auto clientChosen = [this] { WidgetErrors::guarded([this] { handlers_.ComboBoxChangeProcInvoiceMain(); }); };
    connect(client, &DBLookupComboBox::closeUp, this, clientChosen);
    connect(client, &DBLookupComboBox::keyUp, this, [clientChosen](int key) {
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            clientChosen();
    });
    connect(lookupOf(QStringLiteral("INV_BANK_ID_FR")), &DBLookupComboBox::closeUp, this,
            [this] { WidgetErrors::guarded([this] { handlers_.DBLkpCmbBxINV_BANK_ID_FRCloseUp(); }); });
    promptWhenEmpty(QStringLiteral("INV_BANK_ID_FR"), EmptyListPrompt::NoBankAccount);
    promptWhenEmpty(QStringLiteral("INV_CUR_ID_FR"), EmptyListPrompt::NoCurrency);
}

void TfrmAddNewInvoice::BitBtn2Click()
{
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (!items.active() || items.isEmpty())
        return;
    if (Ui::ask(this, K::DeleteInvoiceItemQuestion))
        items.remove(); // its after-delete event totals the invoice anew
}

void TfrmAddNewInvoice::open(RecordWizardHost& host, InvoiceFieldHandlers& handlers)
{
    TfrmAddNewInvoice wizard(host, handlers);
    wizard.run({"TabSheetMainInvoicing", "JvPageControlInvoice", "TabSheetInvoiceInvoice"}, Datasets::IBDataSetInvoice);
}
