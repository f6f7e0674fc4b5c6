#include "records/EmptyListPrompt.h"

#include "common/ConstantsUnt.h"
#include "db/MainWindowLink.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "records/RecordWizardHost.h"
#include "shell/ShellContext.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/WidgetErrors.h"

#include <QEvent>
#include <QFocusEvent>

using Ask = EmptyListPrompt::Ask;

const EmptyListPrompt EmptyListPrompt::NoClient{Datasets::IBDataSetClients, Ask::Ok, K::NoClientMustAdd,
                                                Action::AC_AddNewClient};
const EmptyListPrompt EmptyListPrompt::NoContactOnMainWindow{
    Datasets::IBDataSetClient_PersonSlave, Ask::YesNo, K::NoContactAskAdd, Action::AC_AddContactForTheClient};
const EmptyListPrompt EmptyListPrompt::NoContactInOrderWizard{
    Datasets::IBDataSetClient_PersonSlave, Ask::YesNo, K::AddContactForNewClient, Action::AC_AddContactForTheClient};
const EmptyListPrompt EmptyListPrompt::NoContract{Datasets::IBDataSetContracts, Ask::YesNo, K::NoContractAskAdd,
                                                  Action::AC_AddNewContract};
const EmptyListPrompt EmptyListPrompt::NoLanguagePair{Datasets::IBDataSetLanguagePairs, Ask::Nothing, {},
                                                      Action::AC_AddNewLanguage};
const EmptyListPrompt EmptyListPrompt::NoPageStandard{Datasets::IBDataSetPageStandards, Ask::Nothing, {},
                                                      Action::AC_AddNewPageStandard};
const EmptyListPrompt EmptyListPrompt::NoTranslator{Datasets::IBDataSetTranslators, Ask::Nothing, {},
                                                    Action::AC_AddNewTranslator};
const EmptyListPrompt EmptyListPrompt::NoOrderFile{Datasets::IBDataSetOrdersFilesSlave, Ask::YesNo,
                                                   K::NoOrderFileAskAdd, Action::AC_AddFileToTheOrder};
const EmptyListPrompt EmptyListPrompt::NoNotary{Datasets::IBDataSetNotaries, Ask::YesNo, K::NoNotaryAskAdd,
                                                Action::AC_AddNewNotary};
const EmptyListPrompt EmptyListPrompt::NoClientAgreement{Datasets::IBQueryAgreementsforClients, Ask::Nothing, {},
                                                         Action::AC_AddNewAgreement};
const EmptyListPrompt EmptyListPrompt::NoTranslatorAgreement{Datasets::IBQueryAgreementsforTranslators, Ask::Nothing,
                                                             {}, Action::AC_AddNewAgreement};

const EmptyListPrompt EmptyListPrompt::NoBankAccount{Datasets::IBDataSetInvoiceBanks, Ask::YesNo,
                                                     K::NoBankAccountAskAdd, Action::AC_AddBankAccount};
const EmptyListPrompt EmptyListPrompt::NoCurrency{Datasets::IBDataSetInvoiceCurrencies, Ask::Nothing, {},
                                                  Action::AC_AddCurrency};
const EmptyListPrompt EmptyListPrompt::NoTaxRate{Datasets::IBDataSetInvoiceTaxSettings, Ask::YesNo, K::NoTaxRateAskAdd,
                                                 Action::AC_AddTaxRates};

bool EmptyListPrompt::run(RecordWizardHost& host) const
{
    const Dataset& rows = host.recordShell().dm().dataset(list);
    // A closed list offers nothing either.
    if (rows.active() && !rows.isEmpty())
        return false;
    QWidget* owner = host.recordWindow().owner();
    switch (ask) {
    case Ask::Nothing:
        break;
    case Ask::Ok:
        Ui::warn(owner, message, Ui::Icon::Warning);
        break;
    case Ask::YesNo:
        if (!Ui::ask(owner, message))
            return false;
        break;
    }
    host.recordWindow().runAction(action);
    return true;
}

void promptOnClick(DBLookupComboBox* field, const EmptyListPrompt& prompt, RecordWizardHost& host)
{
    QObject::connect(field, &DBLookupComboBox::clicked, field, [&prompt, &host] { prompt.run(host); });
}

namespace {

// Entering the field from another control of its window runs the prompt; the
// focus that comes back with the window (after a wizard closed) and the focus
// of the click (whose own handler runs the prompt) do not.
class EnterPrompt : public QObject
{
public:
    EnterPrompt(DBLookupComboBox* field, const EmptyListPrompt& prompt, RecordWizardHost& host)
        : QObject(field)
        , prompt_(prompt)
        , host_(host)
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MouseFocusReason)
            return false;
        WidgetErrors::guarded([this] { prompt_.run(host_); });
        return false;
    }

private:
    const EmptyListPrompt& prompt_;
    RecordWizardHost& host_;
};

} // namespace

void promptOnClickOrEnter(DBLookupComboBox* field, const EmptyListPrompt& prompt, RecordWizardHost& host)
{
    promptOnClick(field, prompt, host);
    new EnterPrompt(field, prompt, host);
}
