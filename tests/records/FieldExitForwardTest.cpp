// A wizard's field whose exit the main window handles on its own sheet
// forwards the exit there; a refused exit keeps the focus in the wizard's field.

#include "records/OfficeRows.h"
#include "records/WizardFlowFixture.h"

#include "records/clients/TfrmAddContactForTheClientWizard.h"
#include "records/clients/TfrmAddNewClientWizard.h"
#include "records/clients/TfrmAddNewContractWizard.h"
#include "records/orders/TfrmAddNewOrderWizard.h"
#include "records/orders/TfrmAddTranslatorToOrder.h"
#include "records/translators/TfrmAddNewTranslator.h"

#include "common/ConstantsUnt.h"

#include <QApplication>

#include <memory>

namespace {

// The main window as the wizards' host, with the field handlers recorded.
class ForwardingHost : public RecordWizardHost
{
public:
    // ForwardingHost passes the shell and the window through to the main window. It answers
    // fieldExit itself, logging each call and returning accept, so a test can refuse an exit
    // without the main window's handler.
    explicit ForwardingHost(TfrmMain& main)
        : main_(main)
    {
    }
    ShellContext& recordShell() override { return main_.recordShell(); }
    MainWindowLink& recordWindow() override { return main_; }
    // The return value decides the exit: false is what keeps the focus in the wizard's field in
    // the test below.
    bool fieldExit(FieldExit which) override
    {
        exits.push_back(which);
        return accept;
    }

    std::vector<FieldExit> exits;
    bool accept = true;

private:
    TfrmMain& main_;
};

// Each case gives a factory for a fresh wizard, the column whose control is left, and the
// FieldExit value the host must receive.
struct ForwardCase
{
    const char* name;
    std::function<std::unique_ptr<RecordWizard>(RecordWizardHost&)> make;
    const char* column;
    FieldExit handler;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }

// make<W> wraps W's constructor so that each test builds its own wizard against that test's host,
// not one built when the table is created.
template <class W>
std::function<std::unique_ptr<RecordWizard>(RecordWizardHost&)> make()
{
    return [](RecordWizardHost& host) { return std::make_unique<W>(host); };
}

// Every row names a wizard, one of its date or count fields, and the main-window handler that the
// field's exit is forwarded to.
const ForwardCase kForwards[] = {
    {"ClientFoundationDate", make<TfrmAddNewClientWizard>(), "CLI_DOB_OR_ESTB", FieldExit::DBEditCLI_DOB_OR_ESTBExit},
    {"ContactBirthDate", make<TfrmAddContactForTheClientWizard>(), "CLI_CNT_PRSN_DOB",
     FieldExit::DBEditCLI_CNT_PRSN_DOBExit},
    {"ContractBiddingDate", make<TfrmAddNewContractWizard>(), "CONT_BID_DATE",
     FieldExit::DBEditContractBiddingDateExit},
    {"TranslatorBirthDate", make<TfrmAddNewTranslator>(), "TRNSLTR_DOB", FieldExit::DBEditTRNSLTR_DOBExit},
    {"OrderPageCount", make<TfrmAddNewOrderWizard>(), "ORD_TOT_NUM_OF_PG", FieldExit::DBEditORD_TOT_NUM_OF_PGExit},
    {"OrderTranslatorDeliveryDate", make<TfrmAddTranslatorToOrder>(), "ORD_ASSG_TR_TAR_DEL_DATE",
     FieldExit::DBEditORD_ASSG_TR_TAR_DEL_DATEExit},
};

// The fixture seeds officeRows, so the wizards open on a database that has records.
class FieldExitForward : public WizardFlow, public ::testing::WithParamInterface<ForwardCase>
{
protected:
    QStringList seedRows() const override { return officeRows(); }
};

// The page that holds a control.
WizardPage* pageOf(QWidget* control)
{
    // pageOf walks up the parent chain from the control and returns the first WizardPage. It gives
    // nullptr if the control lies on no page.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* page = qobject_cast<WizardPage*>(w))
            return page;
    return nullptr;
}

TEST_P(FieldExitForward, LeavingTheFieldRunsTheMainWindowsHandlerWhichMayRefuseIt)
{
    const ForwardCase& c = GetParam();
    ForwardingHost host(*frm);
    std::unique_ptr<RecordWizard> w = c.make(host);
    QWidget* field = w->control(QLatin1String(c.column));
    ASSERT_NE(field, nullptr);
    w->setCurrentPage(pageOf(field));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Another field of the same page to move to.
    QWidget* other = nullptr;
    // The loop keeps the last enabled control on the same page whose name starts with DBEdit, so
    // the focus has somewhere to go that is not the field itself.
    for (QWidget* candidate : pageOf(field)->findChildren<QWidget*>())
        if (candidate != field && candidate->isEnabled() && candidate->objectName().startsWith(QLatin1String("DBEdit")))
            other = candidate;
    ASSERT_NE(other, nullptr);

    // Moving the focus from the field to the other control must produce exactly one forwarded
    // exit. With accept true, the focus stays where it was moved.
    field->setFocus();
    other->setFocus();
    ASSERT_EQ(host.exits.size(), 1u);
    EXPECT_EQ(host.exits[0], c.handler);
    EXPECT_EQ(QApplication::focusWidget(), other);

    // With the exit refused, a second exit is recorded and the focus is put back into the field.
    host.accept = false;
    field->setFocus();
    other->setFocus();
    EXPECT_EQ(host.exits.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), field);
    w->hide();
}

// With the main window itself as the host the forwarded exits reach the
// sheets' real handlers: an empty foundation date is refused with its
// message, a page count gives the order's total.
TEST_F(WizardFlow, ForwardedExitsRunTheSheetsHandlers)
{
    // The ScriptedUser starts with nothing expected, so the done check after entering the field
    // proves that entering asks nothing.
    ScriptedUser user;
    {
        ds(Datasets::IBDataSetClients).edit();
        // An empty foundation date is what the real handler refuses when the field is left.
        ds(Datasets::IBDataSetClients).setValue(QStringLiteral("CLI_DOB_OR_ESTB"), QVariant());
        TfrmAddNewClientWizard w(*frm);
        QWidget* field = w.control(QStringLiteral("CLI_DOB_OR_ESTB"));
        ASSERT_NE(field, nullptr);
        w.setCurrentPage(pageOf(field));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        field->setFocus();
        EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
        // The message is expected only when the field is left, which comes on the next line.
        user.expectMessage(K::EnterValidDate, Answer::Ok, {.caption = K::Caption});
        w.control(QStringLiteral("CLI_SH_NM"))->setFocus();
        EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
        // Queued events run before the focus is checked, so the check sees where the refusal
        // finally put the focus.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), field) << "the refused exit keeps the focus in the field";
        w.hide();
        // Cancelling takes the clients dataset out of Edit before the order part starts.
        ds(Datasets::IBDataSetClients).cancel();
    }
    {
        Dataset& orders = ds(Datasets::IBDataSetOrders);
        // Inserting an order asks whether to start work, and answering No lets the insert go on
        // without it.
        user.expectMessage(K::StartWorkNow, Answer::No);
        orders.insert();
        EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
        orders.setValue(QStringLiteral("ORD_PRICE"), 7.5);
        TfrmAddNewOrderWizard w(*frm);
        QWidget* pages = w.control(QStringLiteral("ORD_TOT_NUM_OF_PG"));
        ASSERT_NE(pages, nullptr);
        w.setCurrentPage(pageOf(pages));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        pages->setFocus();
        type(w, "ORD_TOT_NUM_OF_PG", QStringLiteral("12"));
        w.control(QStringLiteral("ORD_PRICE"))->setFocus();
        // 12 pages times the unit price of 7.5 gives 90.0 once the page field is left.
        EXPECT_DOUBLE_EQ(orders.value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 90.0);
        // The unit price changed afterwards: the total follows it too, exact to the kuruş.
        type(w, "ORD_PRICE", QStringLiteral("0,1"));
        pages->setFocus();
        // 12 times 0,1 (a comma decimal) gives 1.2. EXPECT_EQ rather than EXPECT_DOUBLE_EQ demands
        // the exact double.
        EXPECT_EQ(orders.value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 1.2);
        w.hide();
        orders.cancel();
    }
}

// The name lambda uses each case's name, so the tests read as
// Wizards/FieldExitForward.…/ClientFoundationDate and so on.
INSTANTIATE_TEST_SUITE_P(Wizards, FieldExitForward, ::testing::ValuesIn(kForwards),
                         [](const ::testing::TestParamInfo<ForwardCase>& p) { return std::string(p.param.name); });

} // namespace
