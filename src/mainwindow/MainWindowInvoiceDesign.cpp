// The main window's actions of the invoice layout designer and of invoice
// printing; the work is done by invoicing/designer.

#include "invoicing/designer/InvoiceDesignActions.h"
#include "mainwindow/TfrmMain.h"

void TfrmMain::AC_Load_Invoice_ImageExecute() { ::AC_Load_Invoice_ImageExecute(shell_); }

void TfrmMain::AC_DesignInvoiceExecute() { ::AC_DesignInvoiceExecute(shell_); }

void TfrmMain::AC_Print_InvoiceExecute()
{
    showSheets(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("JvPageControlInvoice"),
               QStringLiteral("TabSheetInvoiceInvoice"));
    mainTabChanged();
    PrintCurrentInvoice(shell_);
}
