#include "invoicing/wizards/TfrmAddCurrencyWizard.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Statement.h"

using namespace WizardFields;

TfrmAddCurrencyWizard::TfrmAddCurrencyWizard(RecordWizardHost& host)
    : SingleRowWizard(host,
                      {"Para Birimi Ekle", "Lütfen para birimi ekleyin!...", "Para birimi ekleniyor!...", "Tamam!.."},
                      Sources::DSInvoiceCurrencies, Datasets::IBDataSetInvoiceCurrencies,
                      {id("Sıra No", "INV_CURRENCIES_ID"), edit("Para Birimi Adı", "INV_CUR_NM"),
                       edit("Para Birimi Sembolü", "INV_CUR_SYMBOL"),
                       edit("Alt Para Birimi Sembolü", "INV_CUR_SMALL_SYMBOL"),
                       memo("Para Birimi Notları", "INV_CUR_NOTES")})
{
    JvWizardInteriorPage->setOnEnterPage([this](WizardPageChange& change) {
        if (change.from == page(0))
            dataset(rows_).insert();
        else if (change.from == JvWizardClosingPage && !storeRow())
            change.refuse();
    });
}

bool TfrmAddCurrencyWizard::rowAcceptable()
{
    Dataset& ds = dataset(rows_);
    const QString name = ds.value(QStringLiteral("INV_CUR_NM")).toString().trimmed();
    if (name.isEmpty()) {
        Ui::warn(this, K::CurrencyNameMissing);
        return false;
    }
    // Currencies are told apart by their names: one that is taken is refused
    // here with its name, not by the database's constraint text.
    Statement st(dm().IB_TRVOXA, QStringLiteral("SELECT COUNT(*) FROM \"TBL_INV_CURRENCIES\" WHERE "
                                               "UPPER(TRIM(\"INV_CUR_NM\")) = UPPER(TRIM(CAST(:\"NAME\" AS VARCHAR(20)))) "
                                               "AND \"INV_CURRENCIES_ID\" IS DISTINCT FROM CAST(:\"ID\" AS BIGINT)"));
    st.setParamVariant(QStringLiteral("NAME"), name);
    st.setParamVariant(QStringLiteral("ID"), ds.value(QStringLiteral("INV_CURRENCIES_ID")));
    st.execute();
    if (st.next() && st.value(0).toVariant().toLongLong() > 0) {
        Ui::warn(this, K::CurrencyNameTaken.arg(name));
        return false;
    }
    return true;
}

void TfrmAddCurrencyWizard::open(RecordWizardHost& host)
{
    TfrmAddCurrencyWizard wizard(host);
    wizard.openOn({"TabSheetMainInvoicing", "JvPageControlInvoice", "TabSheetInvoiceCurrencies"});
}
