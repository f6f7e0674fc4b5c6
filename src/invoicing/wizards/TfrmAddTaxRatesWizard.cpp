#include "invoicing/wizards/TfrmAddTaxRatesWizard.h"

#include "db/dataset/Dataset.h"

using namespace WizardFields;

TfrmAddTaxRatesWizard::TfrmAddTaxRatesWizard(RecordWizardHost& host)
    : SingleRowWizard(host,
                      {"Vergi Oranı Ekle", "Lütfen bu sihirbazla vergi kalemleri giriniz!..",
                       "Vergi kalemleri giriliyor!...", "Tamam!..."},
                      Sources::DSInvoiceTaxSettings, Datasets::IBDataSetInvoiceTaxSettings,
                      {id("Sıra No", "INV_TAX_SETTINGS_ID"), edit("Vergi Adı", "INV_TAX_NAME"),
                       edit("Vergi Oranı", "INV_TAX_RATE"), memo("Vergi Notları", "INV_TAX_NOTES")})
{
    JvWizardInteriorPage->setOnExitPage([this](WizardPageChange& change) {
        if (!change.forward)
            dataset(rows_).cancel();
        else if (!storeRow())
            change.refuse();
    });
}

void TfrmAddTaxRatesWizard::open(RecordWizardHost& host)
{
    TfrmAddTaxRatesWizard wizard(host);
    wizard.openOn({"TabSheetMainInvoicing", "JvPageControlInvoice", "TabSheetInvoiceTaxRates"});
}
