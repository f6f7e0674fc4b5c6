#include "invoicing/wizards/SingleRowWizard.h"

#include "db/dataset/Dataset.h"

SingleRowWizard::SingleRowWizard(RecordWizardHost& host, const Texts& texts, SourceName source, DatasetName rows,
                                 const std::vector<WizardField>& fields)
    : RecordWizard(host, QString::fromUtf8(texts.caption), QStringLiteral("Hoş Geldiniz!"),
                   QString::fromUtf8(texts.welcomeSubtitle))
    , rows_(rows)
{
    JvWizardInteriorPage = addFieldsPage(QString::fromUtf8(texts.fieldsTitle), QString(), source, fields);
    JvWizardClosingPage = addClosingPage(QStringLiteral("İşlem"), QString::fromUtf8(texts.closingSubtitle));

    WizardPage* welcome = page(0);
    JvWizardInteriorPage->setOnEnterPage([this, welcome](WizardPageChange& change) {
        if (change.from == welcome)
            dataset(rows_).insert();
    });
    JvWizardInteriorPage->setOnExitPage([this](WizardPageChange& change) {
        if (!change.forward)
            dataset(rows_).cancel();
    });
    setOnFinish([this](WizardFinish& decision) {
        if (!storeRow())
            decision.stayOpen();
    });
    setCancelRule({rows_});
}

bool SingleRowWizard::storeRow()
{
    Dataset& ds = dataset(rows_);
    if (!ds.isEditing() || !ds.modified())
        return true;
    if (!rowAcceptable())
        return false;
    ds.post(); // an error keeps the wizard where it is (the wizard reports it)
    return true;
}

void SingleRowWizard::openOn(const SheetPath& sheet)
{
    showSheet(sheet);
    execModal();
}
