#include "invoicing/wizards/InvoiceItemWizard.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"
#include "invoicing/wizards/InvoiceFieldHandlers.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/WidgetErrors.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace WizardFields;

InvoiceItemWizard::InvoiceItemWizard(RecordWizardHost& host, InvoiceFieldHandlers& handlers, const QString& caption,
                                     const QString& welcomeSubtitle)
    : RecordWizard(host, caption, QStringLiteral("Hoş Geldiniz!"), welcomeSubtitle)
    , handlers_(handlers)
{
    setOnFinish([this](WizardFinish&) { setCurrentPage(page(0)); });
    setOnCancel([this] {
        cancelItem();
        setCurrentPage(page(0));
    });
}

WizardPage* InvoiceItemWizard::addListPage(const QString& title, const QString& subtitle, SourceName list,
                                           const QString& hint, const QString& label)
{
    WizardPage* p = addInteriorPage(title, subtitle);
    auto* column = new QVBoxLayout(p->body());
    column->setContentsMargins(0, 0, 0, 0);
    if (!label.isEmpty())
        column->addWidget(new QLabel(label, p->body()));
    auto* grid = new DBGrid(&dm().dataSource(list), p->body());
    grid->setObjectName(QStringLiteral("DBGrid") + list.toString().mid(2));
    grid->setReadOnly(true);
    grid->setToolTip(hint);
    column->addWidget(grid, 1);
    grids_.insert(p, grid);
    return p;
}

WizardPage* InvoiceItemWizard::addItemPage(const QString& title, const QString& subtitle)
{
    WizardPage* p = addFieldsPage(
        title, subtitle, Sources::DSInvoiceItemsSlave,
        {edit("(Varsa) Kod Numarası", "INV_ITEMS_CODE_NO"),
         edit("Malın Cinsi (Tercümenin Açıklaması)", "INV_ITEMS_DESCR"),
         check("Vergi Dahil", "INV_ITEMS_TAX_INCLUDED"),
         lookup("Vergi Oranı", "INV_ITEMS_TAX_RATE", Sources::DSInvoiceTaxSettings, "INV_TAX_RATE",
                "INV_TAX_NAME;INV_TAX_RATE"),
         disabled("Miktar", "INV_ITEMS_QTY"), disabled("Birim Fiyat", "INV_ITEMS_UNIT_PRICE"),
         disabled("Brüt Toplam", "INV_ITEMS_GRSS_TOT"), disabled("KDV Tutarı", "INV_ITEMS_TAX_TOTAL"),
         disabled("Net Toplam (+KDV)", "INV_ITEMS_GRAND_TOTAL"), disabled("Fatura Sıra No", "INV_ITEMS_INV_ID_FR"),
         disabled("Fatura Kalemi Sıra No", "INV_ITEMS_ID"), disabled("Sipariş Sıra No", "INV_ITEMS_ORD_ID_FR"),
         disabled("Sipariş Ekstrası Sıra No", "INV_ITEMS_ORD_EXT_ID_FR")});
    addActionButton(QStringLiteral("INV_ITEMS_TAX_RATE"), QStringLiteral("btnTaxRates"),
                    QStringLiteral("Vergi Oranları"), Action::AC_AddTaxRates);

    // The tax controls meet the invoice sheet's handlers.
    auto* rate = lookupOf(QStringLiteral("INV_ITEMS_TAX_RATE"));
    auto* included = qobject_cast<DBCheckBox*>(control(QStringLiteral("INV_ITEMS_TAX_INCLUDED")));
    connect(rate, &DBLookupComboBox::exited, this,
            [this] { WidgetErrors::guarded([this] { handlers_.DBLkupCmbBxINV_ITEMS_TAX_RATEExit(); }); });
    connect(included, &DBCheckBox::exited, this,
            [this] { WidgetErrors::guarded([this] { handlers_.DBChckBxINV_ITEMS_TAX_INCLUDEDExit(); }); });
    connect(rate, &DBLookupComboBox::closeUp, this,
            [this] { WidgetErrors::guarded([this] { handlers_.DBLkupCmbBxINV_ITEMS_TAX_RATECloseUp(); }); });
    return p;
}

namespace {

// A row being inserted that holds nothing of an item yet: the row the items
// action started for this wizard.
bool blankNewItem(const Dataset& items)
{
    if (items.state() != DatasetState::Insert)
        return false;
    for (const char* column : {"INV_ITEMS_ORD_ID_FR", "INV_ITEMS_ORD_EXT_ID_FR", "INV_ITEMS_DESCR",
                               "INV_ITEMS_UNIT_PRICE", "INV_ITEMS_QTY"})
        if (!items.value(QLatin1String(column)).isNull())
            return false;
    return true;
}

} // namespace

Dataset* InvoiceItemWizard::startItem()
{
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (blankNewItem(items))
        return &items;
    // Another item is still in edit: never written over. An untouched one is
    // left as it was; a changed one is computed and stored first, or, when
    // that fails, dropped after asking.
    if (items.state() == DatasetState::Edit && !items.modified()) {
        items.cancel();
    } else if (items.isEditing()) {
        try {
            dm().CalculateInvoiceItems();
            items.post(); // its after-post event totals the invoice
        } catch (const std::exception& e) {
            WidgetErrors::report(e); // the reason, in the handler's words
            if (!Ui::ask(this, K::PendingInvoiceItemNotStored))
                return nullptr;
            items.cancel();
        }
    }
    items.append();
    return &items;
}

void InvoiceItemWizard::copyText(Dataset& items, const QString& column, const QString& text)
{
    const Field* field = items.fieldByName(column);
    const int width = field->width();
    if (width > 0 && text.size() > width) {
        items.setValue(column, text.left(width));
        Ui::warn(this, K::CopiedTextCut.arg(field->label()).arg(width).arg(text.size()), Ui::Icon::Warning);
        return;
    }
    items.setValue(column, text);
}

void InvoiceItemWizard::cancelItem()
{
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (items.isEditing())
        items.cancel();
}

bool InvoiceItemWizard::onAnyInvoice(const QString& column, const QVariant& value)
{
    if (value.isNull())
        return false;
    // Read anew: items stored since the wizard opened count too.
    dm().reopen(Datasets::IBQueryInvoiceItemsSlaveforLU);
    return dataset(Datasets::IBQueryInvoiceItemsSlaveforLU).locate(column, value);
}

bool InvoiceItemWizard::storeItem()
{
    Dataset& items = dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (!items.isEditing())
        return true;
    return handlers_.DBLkupCmbBxINV_ITEMS_TAX_RATEExit() && !items.isEditing();
}

QString shownText(const Dataset& ds, const QString& column)
{
    return ds.fieldByName(column)->displayText();
}
