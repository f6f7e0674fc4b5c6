#include "invoicing/wizards/TfrmAddOrderItemsToInvoiceItemsWizard.h"

#include "common/ConstantsUnt.h"
#include "common/Money.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"

TfrmAddOrderItemsToInvoiceItemsWizard::TfrmAddOrderItemsToInvoiceItemsWizard(RecordWizardHost& host,
                                                                             InvoiceFieldHandlers& handlers)
    : InvoiceItemWizard(host, handlers, QStringLiteral("Siparişleri Faturaya Ekle"),
                        QStringLiteral("Lütfen bu sihirbazla siparişleri fatura kalemlerine giriniz!.."))
{
    JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem =
        addListPage(QStringLiteral("Fatura kalemi olarak gireceğiniz siparişi seçiniz!..."),
                    QStringLiteral("İlgili siparişi klikleyerek seçiniz!..."), Sources::DSOrdersForLU,
                    QStringLiteral("Faturaya eklemek istediğiniz siparişi seçiniz!..."));
    JvWizardInteriorPageAddOtherOrderInfo =
        addItemPage(QStringLiteral("Sipariş'in diğer bilgilerini giriniz!..."),
                    QStringLiteral("Sipariş'in Tanımını, (varsa) KDV oranını, (varsa) kodunu, vs. giriniz!..."));
    JvWizardWelcomePageSon = addClosingPage();

    JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem->setOnExitPage([this](WizardPageChange& change) {
        if (change.forward && !takeChosenOrder())
            change.refuse();
    });
    JvWizardInteriorPageAddOtherOrderInfo->setOnExitPage([this](WizardPageChange& change) {
        if (!change.forward)
            cancelItem();
        else if (!storeItem())
            change.refuse(); // an item goes on only with its tax rate, stored
    });
}

bool TfrmAddOrderItemsToInvoiceItemsWizard::takeChosenOrder()
{
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (!items.active())
        return true;
    Dataset& orders = dataset(Datasets::IBQueryOrdersForLU);
    if (!orders.active() || orders.currentRow() < 0)
        return false; // no order to take
    const QVariant order = orders.value(QStringLiteral("ORDER_ID"));
    if (onAnyInvoice(QStringLiteral("INV_ITEMS_ORD_ID_FR"), order) && !Ui::ask(this, K::OrderOnAnotherInvoice))
        return false;

    if (!startItem())
        return false;
    const double pages = orders.fieldByName(QStringLiteral("ORD_TOT_NUM_OF_PG"))->asDouble();
    const double price = orders.fieldByName(QStringLiteral("ORD_PRICE"))->asDouble();
    const double gross = pages * price; // provisional: the tax handling computes the amounts
    items.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), order);
    items.setValue(QStringLiteral("INV_ITEMS_QTY"), pages);
    items.setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), price);
    items.setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), gross);
    copyText(items, QStringLiteral("INV_ITEMS_DESCR"), shownText(orders, QStringLiteral("ORD_NOTES")));

    // A total that rounds to nothing (0.5 does, halves to even; 1.5 does not) is asked about.
    const std::optional<std::int64_t> whole = Decimal::fromDouble(gross, 0);
    if (whole && *whole == 0 && !Ui::ask(this, K::OrderTotalZero)) {
        cancelItem();
        return false;
    }
    return true;
}

void TfrmAddOrderItemsToInvoiceItemsWizard::open(RecordWizardHost& host, InvoiceFieldHandlers& handlers)
{
    TfrmAddOrderItemsToInvoiceItemsWizard wizard(host, handlers);
    wizard.dm().reopen(Datasets::IBQueryOrdersForLU);
    wizard.dm().reopen(Datasets::IBQueryInvoiceItemsSlaveforLU);
    wizard.execModal();
}
