// A picture of the items sheet of an invoice made in the running program,
// its amounts in the invoice's currency. It goes to $VOXA_SCREENSHOT_DIR when
// that is set (the documentation's docs/screenshots), else to the test's folder.

#include "invoicing/sheets/InvoicingFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "invoicing/wizards/TfrmAddNewInvoice.h"
#include "invoicing/wizards/TfrmPromptForAddingOrdersandOrderItems.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QPixmap>
#include <QPushButton>

namespace {

using Ui::Answer;

class InvoicePictures : public InvoicingFlow
{
protected:
    // shown: runs once the window shows (showing the main window opens its first sheet).
    bool save(QWidget& w, const char* name, const std::function<void()>& shown)
    {
        w.resize(1200, 760);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return false;
        shown();
        QTest::qWait(50);
        const QString dir = TestEnv::screenshotFolder(folder.path());
        const QPixmap picture = w.grab();
        const bool saved = picture.size() == w.size() && picture.save(QDir(dir).filePath(QLatin1String(name)));
        w.hide();
        return saved;
    }
};

TEST_F(InvoicePictures, ItemsSheetWithAmountsInTheInvoicesCurrency)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNewInvoice>([&](TfrmAddNewInvoice& w) {
        w.nextPage();
        choose(w, "INV_CLI_ID_FR", 0);
        emit w.lookupOf(QStringLiteral("INV_CLI_ID_FR"))->closeUp();
        DBLookupComboBox* currency = w.lookupOf(QStringLiteral("INV_CUR_ID_FR"));
        currency->chooseRow(currency->listModel()->rowOfKey(901));
        w.nextPage();
        w.addButton(w.JvWizardInteriorPageInvoiceItems)->click();
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([&](TfrmPromptForAddingOrdersandOrderItems& d) {
        d.BtnAddOrdertoInvoice->click();
        d.BtnAddOrdertoInvoice->click();
        d.BtnClose->click();
        return int(QDialog::Accepted);
    });
    orderThroughWizard(user, dm(), 901, 18, false);
    orderThroughWizard(user, dm(), 902, 18, true);
    trigger(Action::AC_AddNewInvoice);
    ASSERT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetInvoiceItems"));
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    ASSERT_TRUE(items.locate(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 902));
    // The money fields show two decimals, the regional separator and the symbol.
    EXPECT_EQ(items.fieldByName(QStringLiteral("INV_ITEMS_GRSS_TOT"))->displayText(), QStringLiteral("254,24 TL"));
    EXPECT_EQ(items.fieldByName(QStringLiteral("INV_ITEMS_GRAND_TOTAL"))->displayText(), QStringLiteral("300,00 TL"));
    EXPECT_TRUE(save(*frm, "invoice-items.png", [&] {
        frm->showSheets(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("JvPageControlInvoice"),
                        QStringLiteral("TabSheetInvoiceItems"));
        frm->mainTabChanged();
        EXPECT_TRUE(items.locate(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 902));
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetInvoiceItems"));
    }));
}

} // namespace
