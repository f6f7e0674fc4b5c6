#include "MainWindowFixture.h"

#include "common/ConstantsUnt.h"
#include "invoicing/wizards/TfrmAddNewInvoice.h"
#include "mainwindow/PageControl.h"
#include "mainwindow/TabSheets.h"
#include "schedule/component/DayView.h"
#include "support/ScriptedUser.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QAction>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// The sheet inside a main sheet, and the data source the navigator takes
// there.
struct BindingCase
{
    const char* main;
    const char* sheet;
    std::optional<SourceName> source; // none: unbound
};

QString nameOf(const std::optional<SourceName>& source) { return source ? source->toString() : QString(); }

const BindingCase kBindings[] = {
    {"TabSheetMainWelcome", "TabSheetWelcomeWelcome", std::nullopt},
    {"TabSheetMainWelcome", "TabSheetWelcomePageStandards", Sources::DSPageStandards},
    {"TabSheetMainWelcome", "TabSheetWelcomeAgreementTexts", Sources::DSAgreements},
    {"TabSheetMainWelcome", "TabSheetWelcomeSettings", std::nullopt},
    {"TabSheetMainContract", "TabSheetContractsContracts", Sources::DSContracts},
    {"TabSheetMainContract", "TabSheetContractsOrderDetails", Sources::DSContracts_OrdersDetails},
    {"TabSheetMainClients", "TabSheetClientsClients", Sources::DSClients},
    {"TabSheetMainClients", "TabSheetClientsPersons", Sources::DSClient_PersonsSlave},
    {"TabSheetMainClients", "TabSheetClientsOrderDetails", Sources::DSClientOrderDetails},
    {"TabSheetMainOrders", "TabSheetOrdersOrders", Sources::DSOrders},
    {"TabSheetMainOrders", "TabSheetOrdersFiles", Sources::DSOrdersFilesSlave},
    {"TabSheetMainOrders", "TabSheetOrdersTranslators", Sources::DSOrdersTranslatorsSlave},
    {"TabSheetMainOrders", "TabSheetOrdersNotarization", Sources::DSOrdersNotarizationIntermediate},
    {"TabSheetMainOrders", "TabSheetOrdersExtraCosts", Sources::DSOrdersExtraSlave},
    {"TabSheetMainTranslators", "TabSheetTranslatorTranslator", Sources::DSTranslators},
    {"TabSheetMainTranslators", "TabSheetTranslatorNotaries", Sources::DSTranslatorsNotariesIntermediate},
    {"TabSheetMainTranslators", "TabSheetTranslatorLanguage", Sources::DSTranslatorsLanguagePairsIntermediate},
    {"TabSheetMainTranslators", "TabSheetTranslatorOrdersDetail", Sources::DSORDERS_BY_TRANSLATOR_ID},
    {"TabSheetMainNotary", "TabSheetNotariesNotaries", Sources::DSNotaries},
    {"TabSheetMainLanguagePairs", "TabSheetLanguagePairsLanguagePairs", Sources::DSLanguagePairs},
    {"TabSheetMainLanguagePairs", "TabSheetLanguagePairsTranslators", Sources::DSLanguagePairs},
    {"TabSheetMainInvoicing", "TabSheetInvoiceInvoice", Sources::DSInvoice},
    {"TabSheetMainInvoicing", "TabSheetInvoiceItems", Sources::DSInvoiceItemsSlave},
    {"TabSheetMainInvoicing", "TabSheetInvoiceTaxRates", Sources::DSInvoiceTaxSettings},
    {"TabSheetMainInvoicing", "TabSheetInvoiceCurrencies", Sources::DSInvoiceCurrencies},
    {"TabSheetMainInvoicing", "TabSheetInvoiceBanks", Sources::DSInvoiceBanks},
    {"TabSheetMainScheduleForTranslatorsandPersonnel", "TabSheetSchedulesSchedulesForTranslators", std::nullopt},
    {"TabSheetMainScheduleForTranslatorsandPersonnel", "TabSheetSchedulesSchedulesForPersonnel", std::nullopt},
    {"TabSheetMainScheduleForTranslatorsandPersonnel", "TabSheetSchedulesSchedulesForAnniversaries", std::nullopt},
    {"TabSheetMainAdmin", "TabSheetAdminUsers", Sources::DSUsers},
    {"TabSheetMainAdmin", "TabSheetAdminUserLogs", Sources::DSUSERLOGS},
};

class Navigation : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        frm->resize(1700, 1000); // every tab fits its bar
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    }

    void adminMode(bool on)
    {
        shell->state().AdminSettings.IsAdmin = on;
        frm->AdministratorModeChanged();
    }

    // A data source that no sheet uses: shows whether a change bound anything.
    void sentinel() { frm->DBNavigatorMain->setDataSource(&dm().dataSource(Sources::DSOrdersWithExtras)); }

    void clickTab(QWidget* sheet)
    {
        QTabWidget* pc = TabSheets::pageControlOf(sheet);
        ASSERT_NE(pc, nullptr);
        const QRect tab = pc->tabBar()->tabRect(pc->indexOf(sheet));
        ASSERT_TRUE(pc->tabBar()->rect().contains(tab)) << "the tab is on its bar";
        QTest::mouseClick(pc->tabBar(), Qt::LeftButton, {}, tab.center());
    }

    QWidget* sheet(const char* name) { return frm->sheet(QLatin1String(name)); }
};

TEST_F(Navigation, NavigatorFollowsTheSheetBothWhenTheMainAndWhenTheInnerTabChanges)
{
    adminMode(true);
    for (const BindingCase& c : kBindings) {
        SCOPED_TRACE(c.sheet);
        QWidget* main = sheet(c.main);
        QWidget* target = sheet(c.sheet);
        PageControl* inner = frm->innerPageControl(main);

        // Changing the main tab to a sheet whose inner tab is already the target.
        frm->JvPageControlMain->setCurrentWidget(sheet(qstrcmp(c.main, "TabSheetMainOrders") == 0
                                                           ? "TabSheetMainClients"
                                                           : "TabSheetMainOrders"));
        inner->setCurrentWidget(target);
        sentinel();
        frm->JvPageControlMain->setCurrentWidget(main);
        EXPECT_EQ(navigatorSource(), nameOf(c.source)) << "main tab change";

        // Changing the inner tab while the main sheet shows.
        if (inner->count() > 1) {
            inner->setCurrentIndex(inner->indexOf(target) == 0 ? 1 : 0);
            sentinel();
            inner->setCurrentWidget(target);
            EXPECT_EQ(navigatorSource(), nameOf(c.source)) << "inner tab change";
        }
        EXPECT_FALSE(frm->pageChanging());
    }
}

TEST_F(Navigation, ClickingTabsBindsTheNavigator)
{
    clickTab(sheet("TabSheetMainOrders"));
    EXPECT_EQ(navigatorSource(), Sources::DSOrders.toString());
    clickTab(sheet("TabSheetOrdersFiles"));
    EXPECT_EQ(navigatorSource(), Sources::DSOrdersFilesSlave.toString());
    clickTab(sheet("TabSheetMainWelcome"));
    EXPECT_EQ(navigatorSource(), QString()) << "the welcome sheet has no records";
}

TEST_F(Navigation, NotaryTranslatorsSheetLeavesTheNavigatorAsItWas)
{
    clickTab(sheet("TabSheetMainOrders"));
    frm->JvPageControlNotaries->setCurrentWidget(sheet("TabSheetNotariesTranslatorsbyNotaries"));
    ASSERT_EQ(navigatorSource(), Sources::DSOrders.toString());

    clickTab(sheet("TabSheetMainNotary"));
    EXPECT_EQ(navigatorSource(), Sources::DSOrders.toString()) << "left on the sheet visited before";
    clickTab(sheet("TabSheetNotariesNotaries"));
    EXPECT_EQ(navigatorSource(), Sources::DSNotaries.toString());
    clickTab(sheet("TabSheetNotariesTranslatorsbyNotaries"));
    EXPECT_EQ(navigatorSource(), Sources::DSNotaries.toString());
}

TEST_F(Navigation, SettingsSheetShowsOnlyInAdministratorMode)
{
    QWidget* settings = frm->TabSheetWelcomeSettings;
    EXPECT_FALSE(TabSheets::isTabVisible(settings)) << "hidden from the start";

    // Reached from code without administrator mode (a tab left visible): it hides.
    TabSheets::ShowTabSheet(settings);
    frm->JvPageControlWelcome->setCurrentWidget(sheet("TabSheetWelcomePageStandards"));
    frm->showSheets(QStringLiteral("TabSheetMainWelcome"), QStringLiteral("JvPageControlWelcome"),
                    QStringLiteral("TabSheetWelcomeSettings"));
    frm->mainTabChanged();
    EXPECT_FALSE(TabSheets::isTabVisible(settings));
    EXPECT_FALSE(TabSheets::isTabEnabled(settings));
    QWidget* shown = frm->JvPageControlWelcome->currentWidget();
    EXPECT_NE(shown, settings);
    const QHash<QString, QString> sourceOf = {{QStringLiteral("TabSheetWelcomeWelcome"), QString()},
                                              {QStringLiteral("TabSheetWelcomePageStandards"), Sources::DSPageStandards.toString()},
                                              {QStringLiteral("TabSheetWelcomeAgreementTexts"), Sources::DSAgreements.toString()}};
    EXPECT_EQ(navigatorSource(), sourceOf.value(shown->objectName(), QStringLiteral("?")))
        << "the navigator follows the sheet shown instead";

    adminMode(true);
    EXPECT_TRUE(TabSheets::isTabVisible(settings));
    clickTab(settings);
    EXPECT_EQ(frm->JvPageControlWelcome->currentWidget(), settings);
    EXPECT_TRUE(settings->isEnabled());
    EXPECT_EQ(navigatorSource(), QString());
}

TEST_F(Navigation, CalendarSheetScrollsItsDayViewToTheWorkingDay)
{
    frm->resize(940, 700); // a day view shorter than the day, so it can scroll
    QTest::qWait(20);
    clickTab(sheet("TabSheetMainOrders"));
    clickTab(sheet("TabSheetMainScheduleForTranslatorsandPersonnel"));
    clickTab(sheet("TabSheetSchedulesSchedulesForPersonnel"));
    EXPECT_EQ(navigatorSource(), QString());
    DayView* day = frm->JvTFDaysForPersonnel;
    day->scrollToTime(QTime(3, 0));
    clickTab(sheet("TabSheetSchedulesSchedulesForTranslators"));
    clickTab(sheet("TabSheetSchedulesSchedulesForPersonnel"));
    EXPECT_EQ(day->topTime(), QTime(8, 0));
}

TEST_F(Navigation, SwitchingSheetsFromCodeBindsLikeAClick)
{
    frm->showSheets(QStringLiteral("TabSheetMainOrders"), QStringLiteral("JvPageControlOrders"),
                    QStringLiteral("TabSheetOrdersExtraCosts"));
    frm->mainTabChanged();
    EXPECT_EQ(frm->JvPageControlMain->currentWidget(), sheet("TabSheetMainOrders"));
    EXPECT_EQ(frm->JvPageControlOrders->currentWidget(), sheet("TabSheetOrdersExtraCosts"));
    EXPECT_EQ(navigatorSource(), Sources::DSOrdersExtraSlave.toString());
    EXPECT_THROW(frm->showSheets(QStringLiteral("TabSheetMainOrders"), QStringLiteral("JvPageControlOrders"),
                                 QStringLiteral("TabSheetNoSuchSheet")),
                 std::logic_error);
}

TEST_F(Navigation, ADetailWithoutParentLeadsToTheParentSheetAndItsWizard)
{
    QSignalSpy wizard(frm->action(Action::AC_AddNewInvoice), &QAction::triggered);
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    ScriptedUser user;
    user.expectDialog<TfrmAddNewInvoice>([](TfrmAddNewInvoice&) { return int(QDialog::Rejected); });
    items.insert(); // no invoice exists yet
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(frm->JvPageControlMain->currentWidget(), sheet("TabSheetMainInvoicing"));
    EXPECT_EQ(frm->JvPageControlInvoice->currentWidget(), sheet("TabSheetInvoiceInvoice"));
    EXPECT_EQ(navigatorSource(), Sources::DSInvoice.toString());
    EXPECT_EQ(wizard.count(), 1);
    EXPECT_EQ(items.state(), DatasetState::Browse) << "no item row remains";
}

TEST_F(Navigation, PageChangeFlagIsSetWhileTheOldPageLosesTheFocus)
{
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    clickTab(sheet("TabSheetMainContract"));
    auto* edit = frm->findChild<DBEdit*>(QStringLiteral("DBEditCONT_SH_NAME"));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());

    bool changingWhileLeaving = false;
    struct FocusWatch : QObject
    {
        std::function<void()> onFocusOut;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::FocusOut)
                onFocusOut();
            return false;
        }
    } watch;
    watch.onFocusOut = [&] { changingWhileLeaving = frm->pageChanging(); };
    edit->installEventFilter(&watch);

    clickTab(sheet("TabSheetContractsOrderDetails"));
    edit->removeEventFilter(&watch);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_TRUE(changingWhileLeaving) << "the field left by a tab change sees the flag";
    EXPECT_FALSE(frm->pageChanging()) << "the change cleared it";

    bool allow = false;
    frm->JvPageControlMainChanging(frm->JvPageControlMain, allow);
    EXPECT_TRUE(allow);
    EXPECT_TRUE(frm->pageChanging());
    frm->JvPageControlMainChange(frm->JvPageControlMain);
    EXPECT_FALSE(frm->pageChanging());
}

TEST_F(Navigation, ClickingATranslatorOfALanguagePairSelectsThatTranslator)
{
    clickTab(sheet("TabSheetMainLanguagePairs"));
    clickTab(sheet("TabSheetLanguagePairsTranslators"));
    ASSERT_EQ(ds(Datasets::IBDataSetLanguagePairs).value(QStringLiteral("LNG_PR_NAME")), QStringLiteral("İngilizce-Türkçe"));
    DBGrid* grid = frm->DBGridanguageTranslatorDetail;
    ASSERT_EQ(grid->model()->rowCount(), 2) << "Ayşe Yılmaz and Zeynep Kaya know the pair";
    ASSERT_EQ(ds(Datasets::IBDataSetTranslators).value(QStringLiteral("TRANSLATOR_ID")).toLongLong(), 1);

    const QModelIndex second = grid->model()->index(1, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    EXPECT_EQ(ds(Datasets::IBDataSetTranslators).value(QStringLiteral("TRANSLATOR_ID")).toLongLong(), 3);

    clickTab(sheet("TabSheetMainTranslators"));
    clickTab(sheet("TabSheetTranslatorTranslator"));
    EXPECT_EQ(navigatorSource(), Sources::DSTranslators.toString());
    EXPECT_EQ(frm->findChild<DBEdit*>(QStringLiteral("DBEditTRNSLTR_NM"))->text(), QStringLiteral("Zeynep Kaya"));
}

TEST_F(Navigation, AdministratorModeShowsTheAdministrationAndSettingsSheets)
{
    QWidget* admin = frm->TabSheetMainAdmin;
    QAction* become = frm->action(Action::AC_Become_Admin);

    adminMode(true);
    EXPECT_TRUE(TabSheets::isTabVisible(admin));
    EXPECT_TRUE(TabSheets::isTabEnabled(admin));
    EXPECT_TRUE(TabSheets::isTabVisible(frm->TabSheetWelcomeSettings));
    EXPECT_TRUE(TabSheets::isTabEnabled(frm->TabSheetWelcomeSettings));
    EXPECT_EQ(become->text(), K::LeaveAdminCaption);

    clickTab(admin);
    clickTab(sheet("TabSheetAdminUserLogs"));
    ASSERT_EQ(navigatorSource(), Sources::DSUSERLOGS.toString());

    adminMode(false);
    EXPECT_FALSE(TabSheets::isTabVisible(admin));
    EXPECT_FALSE(TabSheets::isTabEnabled(admin));
    EXPECT_FALSE(TabSheets::isTabVisible(frm->TabSheetWelcomeSettings));
    EXPECT_EQ(frm->JvPageControlMain->currentWidget(), frm->TabSheetMainWelcome) << "off the hidden sheet";
    EXPECT_NE(navigatorSource(), Sources::DSUSERLOGS.toString());
    EXPECT_EQ(become->text(), K::BecomeAdminCaption);
}

TEST_F(Navigation, BecomeAdminActionGoesThroughTheShell)
{
    shell->on[QStringLiteral("AdministratorModeChanged")] = [&] { frm->AdministratorModeChanged(); };
    shell->on[QStringLiteral("BecomeAdmin")] = [&] {
        shell->state().AdminSettings = {QStringLiteral("DIGEST"), true};
        shell->AdministratorModeChanged();
    };
    frm->action(Action::AC_Become_Admin)->trigger();
    EXPECT_EQ(shell->calls, QStringList({QStringLiteral("BecomeAdmin"), QStringLiteral("AdministratorModeChanged")}));
    EXPECT_EQ(frm->action(Action::AC_Become_Admin)->text(), K::LeaveAdminCaption);

    // Leaving administrator mode says so and hides the sheets again.
    ScriptedUser user;
    user.expectMessage(K::NoLongerAdmin, Answer::Ok, {.caption = K::CaptionInfo});
    frm->action(Action::AC_Become_Admin)->trigger();
    EXPECT_TRUE(user.done());
    EXPECT_FALSE(shell->state().AdminSettings.IsAdmin);
    EXPECT_EQ(frm->action(Action::AC_Become_Admin)->text(), K::BecomeAdminCaption);
    EXPECT_FALSE(TabSheets::isTabVisible(frm->TabSheetMainAdmin));

    for (ActionName name : {Action::AC_Server_Pwd, Action::AC_ConnectionWizard, Action::AC_Users})
        frm->action(name)->trigger();
    EXPECT_EQ(shell->calls.mid(3), QStringList({QStringLiteral("AC_Server_PwdExecute"),
                                                QStringLiteral("AC_ConnectionWizardExecute"),
                                                QStringLiteral("AC_UsersExecute")}));

    // The company data need administrator mode first; a wrong password shows no wizard.
    shell->on.remove(QStringLiteral("BecomeAdmin"));
    ScriptedUser owner;
    owner.expectMessage(K::MustBeAdmin, Answer::Ok, {.caption = K::Caption});
    frm->action(Action::AC_ChangeRegInfo)->trigger();
    EXPECT_TRUE(owner.done());
    EXPECT_EQ(owner.transcript().size(), 1) << owner.transcript().join(u'\n').toStdString();
    EXPECT_EQ(shell->calls.last(), QStringLiteral("BecomeAdmin"));
}

} // namespace
