#include "invoicing/wizards/TfrmAddBankAccount.h"

using namespace WizardFields;

TfrmAddBankAccount::TfrmAddBankAccount(RecordWizardHost& host)
    : SingleRowWizard(host,
                      {"Banka Hesabı Ekle", "Lütfen bu sihirbazla banka hesapları giriniz!..",
                       "Banka hesapları giriliyor!...", "Tamam!..."},
                      Sources::DSInvoiceBanks, Datasets::IBDataSetInvoiceBanks,
                      {id("Sıra No", "BANKS_ID"), edit("Banka Kısa Adı", "BNK_NM_SHRT"),
                       edit("Banka Hesabı Bilgileri", "BNK_INFO_FULL"), memo("Banka Notları", "BNK_NOTES")})
{
}

void TfrmAddBankAccount::open(RecordWizardHost& host)
{
    TfrmAddBankAccount wizard(host);
    wizard.openOn({"TabSheetMainInvoicing", "JvPageControlInvoice", "TabSheetInvoiceBanks"});
}
