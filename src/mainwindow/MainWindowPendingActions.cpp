// Handlers of the menu's actions whose screens are built later. Each is
// connected and visible already and does nothing yet; the screen that
// belongs to it fills it in (and may move it to the file of its records).

#include "mainwindow/TfrmMain.h"

// ---------------------------------------------------------------- invoicing
void TfrmMain::AC_AddNewInvoiceExecute() {}
void TfrmMain::AC_AddInvoiceItemsToInvoiceExecute() {}
void TfrmMain::AC_TaxesExecute() {}
void TfrmMain::AC_CurrenciesExecute() {}
void TfrmMain::AC_BankAccountsExecute() {}
void TfrmMain::AC_AddTaxRatesExecute() {}
void TfrmMain::AC_AddCurrencyExecute() {}
void TfrmMain::AC_AddBankAccountExecute() {}
