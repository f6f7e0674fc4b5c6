// Page changes: the record navigator follows the visible sheet by the
// binding table below; the page-change flag is set between a page control's
// changing and change events. Administrator mode shows and hides the
// administration and settings sheets.

#include "mainwindow/TfrmMain.h"

#include "access/users/UserManager.h"
#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "mainwindow/PageControl.h"
#include "mainwindow/TabSheets.h"
#include "schedule/component/DayView.h"
#include "shell/ShellContext.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"

#include <QAction>

#include <optional>

namespace {

enum class Bind {
    Source,   // bind the navigator to the data source
    Unbind,   // no data source
    Leave,    // leave the binding as it was
    Settings, // unbound; the sheet shows in administrator mode only
    Calendar, // the sheet's day view scrolls to the time of day; unbound
};

struct Binding
{
    const char* sheet; // the visible sheet inside the visible main sheet
    Bind bind;
    std::optional<SourceName> source{};
};

Binding to(const char* sheet, SourceName source) { return {sheet, Bind::Source, source}; }

const Binding kBindings[] = {
    {"TabSheetWelcomeWelcome", Bind::Unbind},
    to("TabSheetWelcomePageStandards", Sources::DSPageStandards),
    to("TabSheetWelcomeAgreementTexts", Sources::DSAgreements),
    {"TabSheetWelcomeSettings", Bind::Settings},

    to("TabSheetContractsContracts", Sources::DSContracts),
    to("TabSheetContractsOrderDetails", Sources::DSContracts_OrdersDetails),

    to("TabSheetClientsClients", Sources::DSClients),
    to("TabSheetClientsPersons", Sources::DSClient_PersonsSlave),
    to("TabSheetClientsOrderDetails", Sources::DSClientOrderDetails),

    to("TabSheetOrdersOrders", Sources::DSOrders),
    to("TabSheetOrdersFiles", Sources::DSOrdersFilesSlave),
    to("TabSheetOrdersTranslators", Sources::DSOrdersTranslatorsSlave),
    to("TabSheetOrdersNotarization", Sources::DSOrdersNotarizationIntermediate),
    to("TabSheetOrdersExtraCosts", Sources::DSOrdersExtraSlave),

    to("TabSheetTranslatorTranslator", Sources::DSTranslators),
    to("TabSheetTranslatorNotaries", Sources::DSTranslatorsNotariesIntermediate),
    to("TabSheetTranslatorLanguage", Sources::DSTranslatorsLanguagePairsIntermediate),
    // The same orders of the current translator, through the read-only query.
    to("TabSheetTranslatorOrdersDetail", Sources::DSORDERS_BY_TRANSLATOR_ID),

    to("TabSheetNotariesNotaries", Sources::DSNotaries),
    {"TabSheetNotariesTranslatorsbyNotaries", Bind::Leave},

    to("TabSheetLanguagePairsLanguagePairs", Sources::DSLanguagePairs),
    // Like the first sheet of the tab: the translators grid only follows the pairs.
    to("TabSheetLanguagePairsTranslators", Sources::DSLanguagePairs),

    to("TabSheetInvoiceInvoice", Sources::DSInvoice),
    to("TabSheetInvoiceItems", Sources::DSInvoiceItemsSlave),
    to("TabSheetInvoiceTaxRates", Sources::DSInvoiceTaxSettings),
    to("TabSheetInvoiceCurrencies", Sources::DSInvoiceCurrencies),
    to("TabSheetInvoiceBanks", Sources::DSInvoiceBanks),

    {"TabSheetSchedulesSchedulesForTranslators", Bind::Calendar},
    {"TabSheetSchedulesSchedulesForPersonnel", Bind::Calendar},
    {"TabSheetSchedulesSchedulesForAnniversaries", Bind::Calendar},

    to("TabSheetAdminUsers", Sources::DSUsers),
    to("TabSheetAdminUserLogs", Sources::DSUSERLOGS),
};

const Binding* bindingOf(const QString& sheet)
{
    for (const Binding& b : kBindings) {
        if (sheet == QLatin1String(b.sheet))
            return &b;
    }
    return nullptr; // any other sheet leaves the binding as it was
}

} // namespace

void TfrmMain::JvPageControlMainChanging(QObject*, bool& allowChange)
{
    allowChange = true;
    pageChanging_ = true;
}

void TfrmMain::JvPageControlMainChange(QObject*)
{
    pageChanging_ = false;
    PageControl* inner = innerPageControl(JvPageControlMain->currentWidget());
    QWidget* visible = inner ? inner->currentWidget() : nullptr;
    const Binding* binding = visible ? bindingOf(visible->objectName()) : nullptr;
    if (!binding)
        return;

    switch (binding->bind) {
    case Bind::Source:
        DBNavigatorMain->setDataSource(&shell_.dm().dataSource(*binding->source));
        break;
    case Bind::Unbind:
        DBNavigatorMain->setDataSource(nullptr);
        break;
    case Bind::Leave:
        break;
    case Bind::Settings:
        DBNavigatorMain->setDataSource(nullptr);
        // Hiding the sheet shows a neighbour, whose own change binds the navigator.
        if (shell_.state().AdminSettings.IsAdmin)
            TabSheets::ShowTabSheet(visible);
        else
            HideTabSheet(visible);
        break;
    case Bind::Calendar:
        // The working day at the top, whatever the hour.
        if (auto* day = visible->findChild<DayView*>())
            day->scrollToTime(day->primeTimeStart());
        DBNavigatorMain->setDataSource(nullptr);
        break;
    }
}

void TfrmMain::DBGridanguageTranslatorDetailCellClick(int)
{
    Dataset* detail = DBGridanguageTranslatorDetail->dataSource()->dataset();
    if (!detail || !detail->active() || detail->isEmpty())
        return;
    const QVariant translator = detail->value(QStringLiteral("TRANSLATOR_ID"));
    shell_.dm().dataset(Datasets::IBDataSetTranslators).locate(QStringLiteral("TRANSLATOR_ID"), translator);
}

void TfrmMain::DBEditUSER_NAMEClick()
{
    UserManager(shell_, connection_, login_, window_).DBEditUSER_NAMEClick();
}

void TfrmMain::AdministratorModeChanged()
{
    QAction* become = action(Action::AC_Become_Admin);
    if (shell_.state().AdminSettings.IsAdmin) {
        TabSheets::ShowTabSheet(TabSheetMainAdmin);
        TabSheets::ShowTabSheet(TabSheetWelcomeSettings);
        become->setText(K::LeaveAdminCaption);
        return;
    }
    if (JvPageControlMain->currentWidget() == TabSheetMainAdmin) {
        JvPageControlMain->setCurrentWidget(TabSheetMainWelcome);
        if (isVisible())
            TabSheetMainWelcome->setFocus();
    }
    HideTabSheet(TabSheetMainAdmin);
    HideTabSheet(TabSheetWelcomeSettings);
    become->setText(K::BecomeAdminCaption);
}
