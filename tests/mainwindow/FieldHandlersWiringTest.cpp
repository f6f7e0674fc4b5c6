// The main window joins its sheets' fields and actions to the record
// handlers: leaving a field, pressing "Göz At", choosing a search in the menu.

#include "MainWindowFixture.h"

#include "common/ConstantsUnt.h"
#include "records/search/TfrmSearchAndFind.h"
#include "shell/CalendarEditors.h"
#include "support/ScriptedUser.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FieldHandlersWiring : public MainWindowTest
{
protected:
    void showSheet(const char* mainTab, const char* pageControl, const char* sheet)
    {
        frm->showSheets(QLatin1String(mainTab), QLatin1String(pageControl), QLatin1String(sheet));
    }

    template <class Control>
    Control* control(const char* name)
    {
        auto* c = frm->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

// Leaving the client's emptied founding date is refused: the focus comes back.
TEST_F(FieldHandlersWiring, EmptyDateKeepsTheFocusInItsField)
{
    showActive();
    showSheet("TabSheetMainClients", "JvPageControlClients", "TabSheetClientsClients");
    auto* date = control<DBEdit>("DBEditCLI_DOB_OR_ESTB");
    auto* web = control<DBEdit>("DBEditCLI_WEB");
    date->setFocus();
    ASSERT_TRUE(date->hasFocus());
    ScriptedUser user;
    user.expectMessage(K::EnterValidDate, Answer::Ok);
    web->setFocus();
    EXPECT_TRUE(user.done());
    for (int i = 0; i < 100 && !date->hasFocus(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(date->hasFocus());
    // The window closes later with the focus here: no further question then.
    QObject::disconnect(date, &DBEdit::exited, nullptr, nullptr);
}

// The order's page count computes the total when it is left.
TEST_F(FieldHandlersWiring, LeavingThePageCountComputesTheTotal)
{
    showActive();
    showSheet("TabSheetMainOrders", "JvPageControlOrders", "TabSheetOrdersOrders");
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    auto* pages = control<DBEdit>("DBEditORD_TOT_NUM_OF_PG");
    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_End);
    QTest::keyClick(pages, Qt::Key_Backspace);
    QTest::keyClick(pages, Qt::Key_Backspace);
    QTest::keyClicks(pages, QStringLiteral("20"));
    // The end date of this sheet (the read-only sheets of orders have one too).
    frm->sheet(QStringLiteral("TabSheetOrdersOrders"))->findChild<DBEdit*>(QStringLiteral("DBEditORD_END_DATE"))->setFocus();
    EXPECT_DOUBLE_EQ(orders.value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 20 * 250.0);
    orders.cancel();
}

// A contract chosen from the order's list brings its client.
TEST_F(FieldHandlersWiring, ChoosingAContractInTheListBringsItsClient)
{
    Statement st(dm().IB_TRVOXA, QStringLiteral("INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, "
                                               "CONT_BID_DATE, CONT_PRICE_QUO) VALUES (1, 2, 'Belediye', '2026-03-01', 1)"));
    st.execute();
    ds(Datasets::IBDataSetContracts).reopen();
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    ASSERT_EQ(orders.value(QStringLiteral("ORD_CLI_ID_FR")).toLongLong(), 1);
    control<DBLookupComboBox>("DBLkpCmbBxORD_CONTR_ID_FR")->chooseRow(0);
    EXPECT_EQ(orders.value(QStringLiteral("ORD_CONTR_ID_FR")).toLongLong(), 1);
    EXPECT_EQ(orders.value(QStringLiteral("ORD_CLI_ID_FR")).toLongLong(), 2);
    orders.cancel();
}

TEST_F(FieldHandlersWiring, BrowseButtonOpensTheFileDialog)
{
    ScriptedUser user;
    user.expectOpenFileName(QString());
    control<QPushButton>("btnGozAt")->click();
    EXPECT_TRUE(user.done());
}

// A search from the menu shows its sheet first (the navigator follows), then the search window.
TEST_F(FieldHandlersWiring, SearchActionShowsItsSheetThenTheSearchWindow)
{
    ScriptedUser user;
    user.expectDialog<TfrmSearchAndFind>([this](TfrmSearchAndFind& form) {
        EXPECT_EQ(navigatorSource(), Sources::DSTranslators.toString());
        form.EditSearchAndFind->setText(QStringLiteral("zey"));
        form.Button1Click();
        return QDialog::Rejected;
    });
    frm->action(Action::AC_SearchForTranslator)->trigger();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(ds(Datasets::IBDataSetTranslators).value(QStringLiteral("TRNSLTR_NM")).toString(),
              QStringLiteral("Zeynep Kaya"));
}

// The calendar can give its editors later; the date fields then reach them.
TEST_F(FieldHandlersWiring, DateFieldsReachTheCalendarGivenLater)
{
    struct Calendar final : CalendarEditors
    {
        QStringList calls;
        void suspendAlarms() override { calls << QStringLiteral("suspend"); }
        void resumeAlarms() override { calls << QStringLiteral("resume"); }
        void clearAnniversaryMarks() override {}
        void setAnniversaryMark(Anniversary) override { calls << QStringLiteral("mark"); }
        void openAnniversaryEditor() override { calls << QStringLiteral("open"); }
        void openStaffAppointmentEditor() override {}
        void openTranslatorAppointmentEditor() override {}
    } calendar;
    frm->setCalendarEditors(&calendar);
    Dataset& translators = ds(Datasets::IBDataSetTranslators);
    translators.edit();
    translators.setValue(QStringLiteral("TRNSLTR_DOB"), QDate(1990, 1, 2));
    ScriptedUser user;
    user.expectMessage(K::TranslatorAnniversaryQuestion, Answer::Yes);
    emit control<DBEdit>("DBEditTRNSLTR_DOB")->exited();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(calendar.calls, (QStringList{QStringLiteral("suspend"), QStringLiteral("mark"), QStringLiteral("resume"),
                                           QStringLiteral("open")}));
    frm->setCalendarEditors(nullptr);
}

} // namespace
