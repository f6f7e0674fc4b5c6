#include "invoicing/wizards/TfrmPromptForAddingOrdersandOrderItems.h"

#include "common/Ui.h"
#include "db/MainWindowLink.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "invoicing/wizards/TfrmAddOrderItemsToInvoiceItemsWizard.h"
#include "invoicing/wizards/TfrmAddOrderdExtrasToInvoiceItemsWizard.h"
#include "records/RecordWizardHost.h"
#include "shell/ShellContext.h"
#include "widgets/WidgetErrors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPromptForAddingOrdersandOrderItems::TfrmPromptForAddingOrdersandOrderItems(RecordWizardHost& host,
                                                                               InvoiceFieldHandlers& handlers)
    : QDialog(host.recordWindow().owner())
    , host_(host)
    , handlers_(handlers)
{
    setWindowTitle(QStringLiteral("Sipariş ve Sipariş Ekstrasını BİRLİKTE Ekle Ya da SADECE Sipariş Ekstrası Ekle"));
    auto* column = new QVBoxLayout(this);
    Label1 = new QLabel(
        QStringLiteral("Lütfen Eklemek İstediğiniz Tüm Sipariş ve/veya Sipariş Ekstralarını Ekleyiniz!..."), this);
    Label1->setWordWrap(true);
    column->addWidget(Label1);
    auto* row = new QHBoxLayout;
    auto button = [this, row](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    BtnAddOrdertoInvoice = button("BtnAddOrdertoInvoice", QStringLiteral("Faturaya S&ipariş Ekle"));
    BtnAddOrderExtraToInvoice = button("BtnAddOrderExtraToInvoice", QStringLiteral("Faturaya Sipariş E&kstrası Ekle"));
    BtnClose = button("BtnClose", QStringLiteral("C&lose"));
    column->addLayout(row);

    connect(BtnAddOrdertoInvoice, &QPushButton::clicked, this,
            [this] { WidgetErrors::guarded([this] { BtnAddOrdertoInvoiceClick(); }); });
    connect(BtnAddOrderExtraToInvoice, &QPushButton::clicked, this,
            [this] { WidgetErrors::guarded([this] { BtnAddOrderExtraToInvoiceClick(); }); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { WidgetErrors::guarded([this] { BtnCloseClick(); }); });
}

void TfrmPromptForAddingOrdersandOrderItems::BtnAddOrdertoInvoiceClick()
{
    TfrmAddOrderItemsToInvoiceItemsWizard::open(host_, handlers_);
}

void TfrmPromptForAddingOrdersandOrderItems::BtnAddOrderExtraToInvoiceClick()
{
    TfrmAddOrderdExtrasToInvoiceItemsWizard::open(host_, handlers_);
}

void TfrmPromptForAddingOrdersandOrderItems::BtnCloseClick()
{
    Dataset& items = host_.recordShell().dm().dataset(Datasets::IBDataSetInvoiceItemsSlave);
    if (items.isEditing())
        items.cancel();
    accept();
}

void TfrmPromptForAddingOrdersandOrderItems::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        WidgetErrors::guarded([this] { BtnCloseClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPromptForAddingOrdersandOrderItems::open(RecordWizardHost& host, InvoiceFieldHandlers& handlers)
{
    TfrmPromptForAddingOrdersandOrderItems dialog(host, handlers);
    Ui::exec(dialog);
}
