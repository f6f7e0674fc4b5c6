// Pictures of the order wizard as the office sees it: its order page and its
// files page with a file added. They go to $VOXA_SCREENSHOT_DIR when it is
// set (the documentation's docs/screenshots), else to the test's folder.

#include "records/OfficeRows.h"
#include "records/WizardFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "records/orders/TfrmAddFileToTheOrder.h"
#include "records/orders/TfrmAddNewOrderWizard.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QPixmap>
#include <QPushButton>

namespace {

// Seeds the office rows from OfficeRows.h, so each lookup in the order wizard has a first row to
// choose, and adds a helper that writes a picture of a shown wizard.
class OrderWizardPictures : public WizardFlow
{
protected:
    QStringList seedRows() const override { return officeRows(); }

    // Returns false when the window is never exposed, when the grab's size differs from the
    // widget's, or when the file cannot be written. The widget is hidden afterwards unless it was
    // never exposed.
    bool save(QWidget& w, const char* name)
    {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return false;
        // A short pause after exposure, before the grab.
        QTest::qWait(50);
        const QString dir = TestEnv::screenshotFolder(folder.path());
        const QPixmap picture = w.grab();
        // The size check comes first, so a grab of the wrong size is never written.
        const bool saved = picture.size() == w.size() && picture.save(QDir(dir).filePath(QLatin1String(name)));
        w.hide();
        return saved;
    }
};

TEST_F(OrderWizardPictures, OrderPageAndFilesPage)
{
    ScriptedUser user;
    user.expectMessage(K::StartWorkNow, Answer::Yes);
    user.expectDialog<TfrmAddNewOrderWizard>([&](TfrmAddNewOrderWizard& w) {
        // The first step leaves the opening page for the order fields.
        w.nextPage();
        choose(w, "ORD_CLI_ID_FR", 0);
        type(w, "ORD_PRICE", QStringLiteral("250"));
        choose(w, "ORD_LANG_PAIR_ID_FR", 0);
        choose(w, "ORD_PG_STD_ID_FR", 0);
        type(w, "ORD_TOT_NUM_OF_PG", QStringLiteral("12"));
        type(w, "ORD_NOTES", QStringLiteral("Noter onaylı tercüme"));
        EXPECT_TRUE(save(w, "order-wizard-order.png"));
        w.nextPage();
        // The add button opens the file wizard scripted below and plays it within this click, so
        // the second picture shows the files page after a file was added.
        w.addButton(w.JvWizardInteriorPageFiles)->click();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageFiles);
        EXPECT_TRUE(save(w, "order-wizard-files.png"));
        // Cancelling ends the wizard without storing the order; only the pictures matter here.
        w.cancel();
        return int(QDialog::Rejected);
    });
    user.expectDialog<TfrmAddFileToTheOrder>([&](TfrmAddFileToTheOrder& f) {
        f.nextPage();
        type(f, "ORD_FILE_PATH", QStringLiteral("/belgeler/vekaletname/"));
        type(f, "ORD_FILE_NMBR_OF_PGS", QStringLiteral("12"));
        type(f, "ORD_FILE_NOTES", QStringLiteral("Taranmış vekaletname"));
        EXPECT_TRUE(save(f, "order-file-wizard.png"));
        f.nextPage();
        f.finish();
        return int(QDialog::Accepted);
    });
    trigger(Action::AC_AddNewOrder);
    // done() is true only when every expected message and dialog was used; remaining() lists any
    // that were not.
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
}

} // namespace
