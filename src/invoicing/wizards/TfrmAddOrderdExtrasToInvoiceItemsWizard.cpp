#include "invoicing/wizards/TfrmAddOrderdExtrasToInvoiceItemsWizard.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"

TfrmAddOrderdExtrasToInvoiceItemsWizard::TfrmAddOrderdExtrasToInvoiceItemsWizard(RecordWizardHost& host,
                                                                                 InvoiceFieldHandlers& handlers)
    : InvoiceItemWizard(host, handlers, QStringLiteral("Sipariş Ekstralarını Faturaya Ekle"),
                        QStringLiteral("Lütfen bu sihirbazla (varsa) sipariş ekstralarını fatura kalemlerine giriniz!.."))
{
    JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem = addListPage(
        QStringLiteral("Ekstralarını gireceğiniz siparişi seçiniz!..."),
        QStringLiteral("İlgili siparişi klikleyerek seçiniz!... (SADECE EKSTRASI OLAN SİPARİŞLER GÖRÜNTÜLENİR!...)"),
        Sources::DSOrdersWithExtras, QStringLiteral("Faturaya eklemek istediğiniz siparişi seçiniz!..."),
        QStringLiteral("Ekstrası Olan Siparişler (EKSTRASI OLMAYAN SİPARİŞLER GÖSTERİLMEYECEKTİR!...)"));
    JvWizardInteriorPageAddOrderExtras =
        addListPage(QStringLiteral("Sipariş Ekstraları!..."),
                    QStringLiteral("Burada tek tek sipariş ekstralarını ekle. Her bir kalem için bu sayfa ayrı ayrı "
                                   "gösterilir!... Lütfen bitene kadar tüm verileri giriniz!..."),
                    Sources::DSOrdersExtraForLU,
                    QStringLiteral("Birden fazla satır seçmek için Ctrl tuşunu basılı tutunuz!..."));
    JvWizardInteriorPageOrderExtrasBeingAdded = addItemPage(
        QStringLiteral("Sipariş ekstraları giriliyor!..."),
        QStringLiteral("Sipariş ekstralarını ekleyin!... Diğer ekstraları eklemek için LÜTFEN önceki düğmesine "
                       "tıklayınız!..."));
    JvWizardWelcomePageSon = addClosingPage();

    JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem->setOnEnterPage([this](WizardPageChange& change) {
        if (!change.forward)
            cancelItem();
    });
    JvWizardInteriorPageAddOrderExtras->setOnExitPage([this](WizardPageChange& change) {
        if (change.forward && !takeChosenExtra())
            change.refuse();
    });
    // Leaving the item either way stores it; without its tax rate it stays.
    JvWizardInteriorPageOrderExtrasBeingAdded->setOnExitPage([this](WizardPageChange& change) {
        if (!storeItem())
            change.refuse();
    });
}

bool TfrmAddOrderdExtrasToInvoiceItemsWizard::takeChosenExtra()
{
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (!items.active())
        return true;
    Dataset& extras = dataset(Datasets::IBQueryOrdersExtraForLU);
    if (!extras.active() || extras.currentRow() < 0)
        return false; // no extra to take
    const QVariant extra = extras.value(QStringLiteral("ORD_EXTRA_ID"));
    if (onAnyInvoice(QStringLiteral("INV_ITEMS_ORD_EXT_ID_FR"), extra) && !Ui::ask(this, K::ExtraOnAnotherInvoice))
        return false;
    if (!Ui::ask(this, K::AddChosenExtrasQuestion))
        return false;

    if (!startItem())
        return false;
    const double amount = extras.fieldByName(QStringLiteral("ORD_EXT_AMOUNT"))->asDouble();
    items.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), extras.value(QStringLiteral("ORD_EXT_ORD_ID_FR")));
    items.setValue(QStringLiteral("INV_ITEMS_ORD_EXT_ID_FR"), extra);
    items.setValue(QStringLiteral("INV_ITEMS_QTY"), 1.0);
    items.setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), amount);
    items.setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), amount); // provisional, as for an order
    copyText(items, QStringLiteral("INV_ITEMS_DESCR"), shownText(extras, QStringLiteral("ORD_EXT_NOTES")));
    return true;
}

void TfrmAddOrderdExtrasToInvoiceItemsWizard::open(RecordWizardHost& host, InvoiceFieldHandlers& handlers)
{
    TfrmAddOrderdExtrasToInvoiceItemsWizard wizard(host, handlers);
    wizard.dm().reopen(Datasets::IBQueryOrdersForLU);
    wizard.dm().reopen(Datasets::IBQueryOrdersWithExtras);
    wizard.execModal();
}
