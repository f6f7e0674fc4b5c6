#include "MainWindowFixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

namespace {

// The main window as the office sees it after start-up, on the orders sheet.
// The picture goes to $VOXA_SCREENSHOT_DIR when it is set (the documentation's
// docs/screenshots), else to the test's folder.
TEST_F(MainWindowTest, Screenshot)
{
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    frm->JvTimerMainTimer();
    frm->showSheets(QStringLiteral("TabSheetMainOrders"), QStringLiteral("JvPageControlOrders"),
                    QStringLiteral("TabSheetOrdersOrders"));
    frm->mainTabChanged();
    QTest::qWait(50);

    const QString dir = TestEnv::screenshotFolder(folder.path());
    const QString path = QDir(dir).filePath(QStringLiteral("main-window.png"));
    const QPixmap picture = frm->grab();
    EXPECT_EQ(picture.size(), frm->size());
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

} // namespace
