#pragma once

#include <QDialog>

class InvoiceFieldHandlers;
class QLabel;
class QPushButton;
class RecordWizardHost;

// The choice of what to put on the invoice: an order (the order wizard) or
// an order extra (the extras wizard). It stays open between the wizards, so
// several orders and extras can be added in turn; closing it (the button or
// Esc) discards an item not stored.
class TfrmPromptForAddingOrdersandOrderItems : public QDialog
{
    Q_OBJECT
public:
    TfrmPromptForAddingOrdersandOrderItems(RecordWizardHost& host, InvoiceFieldHandlers& handlers);

    QLabel* Label1 = nullptr;
    QPushButton* BtnAddOrdertoInvoice = nullptr;
    QPushButton* BtnAddOrderExtraToInvoice = nullptr;
    QPushButton* BtnClose = nullptr;

    void BtnAddOrdertoInvoiceClick();
    void BtnAddOrderExtraToInvoiceClick();
    void BtnCloseClick();

    // Runs the dialog modally.
    static void open(RecordWizardHost& host, InvoiceFieldHandlers& handlers);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    RecordWizardHost& host_;
    InvoiceFieldHandlers& handlers_;
};
