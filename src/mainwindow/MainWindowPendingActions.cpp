// Handlers of the menu's actions whose screens are built later. Each is
// connected and visible already and does nothing yet; the screen that
// belongs to it fills it in (and may move it to the file of its records).

#include "mainwindow/TfrmMain.h"

// ---------------------------------------------------------------- the invoice layout designer
void TfrmMain::AC_Load_Invoice_ImageExecute() {}
void TfrmMain::AC_DesignInvoiceExecute() {}

// ---------------------------------------------------------------- invoicing
void TfrmMain::AC_Print_InvoiceExecute() {}

// ---------------------------------------------------------------- the reports
void TfrmMain::AC_Contract_ReportExecute() {}
void TfrmMain::AC_Contract_Order_Detail_ReportExecute() {}
void TfrmMain::AC_Clients_ReportExecute() {}
void TfrmMain::AC_Client_Contacts_Detail_ReportExecute() {}
void TfrmMain::AC_Client_Orders_Detail_ReportExecute() {}
void TfrmMain::AC_Orders_ReportExecute() {}
void TfrmMain::AC_Order_Details_ReportExecute() {}
void TfrmMain::AC_Translators_ReportExecute() {}
void TfrmMain::AC_Translator_Details_ReportExecute() {}
void TfrmMain::AC_Translator_Order_Details_ReportExecute() {}
void TfrmMain::AC_Notaries_ReportExecute() {}
void TfrmMain::AC_Language_Pairs_ReportExecute() {}
void TfrmMain::AC_Invoices_ReportExecute() {}
void TfrmMain::AC_Personnel_Appt_ReportExecute() {}
void TfrmMain::AC_Translator_Appt_ReportExecute() {}
void TfrmMain::AC_Anniversary_Appt_reportExecute() {}
void TfrmMain::AC_User_Logs_ReportExecute() {}
