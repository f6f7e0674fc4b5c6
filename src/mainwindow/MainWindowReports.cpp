// The menu's reports: each action runs its report through the report runner
// (date range, the data module's datasets, the preview).

#include "mainwindow/TfrmMain.h"

#include "access/users/AdminMode.h"
#include "reports/office/OfficeReportRunner.h"
#include "shell/ShellContext.h"

void TfrmMain::runReport(OfficeReport report)
{
    OfficeReportRunner runner(shell_.dm(), shell_.state().AppFolder, this, [this] {
        return AdminMode::RequireAdmin(shell_, login_, Ui::Icon::Information);
    });
    runner.run(report);
}

void TfrmMain::AC_Contract_ReportExecute() { runReport(OfficeReport::Contracts); }
void TfrmMain::AC_Contract_Order_Detail_ReportExecute() { runReport(OfficeReport::ContractOrderDetails); }
void TfrmMain::AC_Clients_ReportExecute() { runReport(OfficeReport::Clients); }
void TfrmMain::AC_Client_Contacts_Detail_ReportExecute() { runReport(OfficeReport::ClientContacts); }
void TfrmMain::AC_Client_Orders_Detail_ReportExecute() { runReport(OfficeReport::ClientOrders); }
void TfrmMain::AC_Orders_ReportExecute() { runReport(OfficeReport::Orders); }
void TfrmMain::AC_Order_Details_ReportExecute() { runReport(OfficeReport::OrderDetails); }
void TfrmMain::AC_Translators_ReportExecute() { runReport(OfficeReport::Translators); }
void TfrmMain::AC_Translator_Details_ReportExecute() { runReport(OfficeReport::TranslatorDetails); }
void TfrmMain::AC_Translator_Order_Details_ReportExecute() { runReport(OfficeReport::TranslatorOrders); }
void TfrmMain::AC_Notaries_ReportExecute() { runReport(OfficeReport::Notaries); }
void TfrmMain::AC_Language_Pairs_ReportExecute() { runReport(OfficeReport::LanguagePairs); }
void TfrmMain::AC_Invoices_ReportExecute() { runReport(OfficeReport::Invoices); }
void TfrmMain::AC_Personnel_Appt_ReportExecute() { runReport(OfficeReport::PersonnelAppointments); }
void TfrmMain::AC_Translator_Appt_ReportExecute() { runReport(OfficeReport::TranslatorAppointments); }
void TfrmMain::AC_Anniversary_Appt_reportExecute() { runReport(OfficeReport::Anniversaries); }
void TfrmMain::AC_User_Logs_ReportExecute() { runReport(OfficeReport::UserLogs); }
