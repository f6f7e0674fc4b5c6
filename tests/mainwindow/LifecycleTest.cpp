#include "MainWindowFixture.h"

#include "common/ConstantsUnt.h"
#include "invoicing/designer/TfrmInvoicePrintOut.h"
#include "common/ProcessRestart.h"
#include "common/RegionalFormats.h"
#include "common/TerminateProcess.h"
#include "mainwindow/MemoryStatus.h"
#include "mainwindow/PageControl.h"
#include "mainwindow/TabSheets.h"
#include "mainwindow/TfrmAboutVOXA.h"
#include "schedule/component/DayView.h"
#include "schedule/component/MonthView.h"
#include "schedule/component/WeekView.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedUser.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBMemo.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <optional>
#include <tuple>

namespace {

class Lifecycle : public MainWindowTest
{
};

TEST_F(Lifecycle, FirstShowingPreparesTheWindow)
{
    shell->state().OwnerSettings = {QStringLiteral("Anadolu Tercüme"), QStringLiteral("ofis@anadolu.com.tr"),
                                    QStringLiteral("Bağdat Cad. 5, Kadıköy"), QStringLiteral("0216 111 22 33"),
                                    QStringLiteral("0216 111 22 34")};
    // Administrator mode entered during the start-up.
    shell->state().AdminSettings = {QStringLiteral("DIGEST"), true};
    frm->AdministratorModeChanged();
    frm->JvPageControlMain->setCurrentWidget(frm->sheet(QStringLiteral("TabSheetMainOrders")));
    frm->JvPageControlOrders->setCurrentIndex(2);

    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));

    EXPECT_EQ(frm->JvMemoWelcome2->toPlainText(), K::WelcomeText);
    EXPECT_EQ(frm->JvPageControlMain->currentWidget(), frm->TabSheetMainWelcome);
    EXPECT_EQ(frm->JvPageControlWelcome->currentWidget(), frm->TabSheetWelcomeWelcome);
    for (PageControl* pc : frm->pageControls())
        EXPECT_EQ(pc->currentIndex(), 0) << pc->objectName().toStdString();
    EXPECT_EQ(navigatorSource(), QString());
    EXPECT_FALSE(TabSheets::isTabVisible(frm->TabSheetMainAdmin)) << "hidden even in administrator mode";
    EXPECT_FALSE(TabSheets::isTabEnabled(frm->TabSheetMainAdmin));

    EXPECT_EQ(frm->EditOwnerName->text(), QStringLiteral("Anadolu Tercüme"));
    EXPECT_EQ(frm->EditEmailAddress->text(), QStringLiteral("ofis@anadolu.com.tr"));
    EXPECT_EQ(frm->EditStreetAddress->text(), QStringLiteral("Bağdat Cad. 5, Kadıköy"));
    EXPECT_EQ(frm->EditPhoneNo->text(), QStringLiteral("0216 111 22 33"));
    EXPECT_EQ(frm->EditFaxNo->text(), QStringLiteral("0216 111 22 34"));

    EXPECT_TRUE(frm->JvTimerMain->isActive());
    EXPECT_EQ(frm->JvTimerMain->interval(), 1000);
    EXPECT_FALSE(frm->calendarBusy());

    const QDate today = now().date();
    EXPECT_EQ(frm->DTPForSchedules->date(), today);
    const std::tuple<DayView*, WeekView*, MonthView*, QString> schedules[] = {
        {frm->JvTFDaysForTranslators, frm->JvTFWeeksForTranslators, frm->JvTFMonthsForTranslators,
         K::ScheduleTranslators},
        {frm->JvTFDaysForPersonnel, frm->JvTFWeeksForPersonnel, frm->JvTFMonthsForPersonnel, K::SchedulePersonnel},
        {frm->JvTFDaysForAnniversaries, frm->JvTFWeeksForAnniversaries, frm->JvTFMonthsForAnniversaries,
         K::ScheduleAnniversaries},
    };
    for (const auto& [day, week, month, name] : schedules) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(day->templateName(), name);
        EXPECT_EQ(day->templateStartDate(), today);
        EXPECT_EQ(day->templateEndDate(), today);
        EXPECT_EQ(week->scheduleName(), name);
        EXPECT_EQ(week->startDate(), today);
        EXPECT_EQ(month->scheduleName(), name);
        EXPECT_EQ(month->startDate(), today);
    }
}

TEST_F(Lifecycle, CalendarDateNavigationMovesEveryView)
{
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    const QDate today = now().date();
    frm->btnNextDate->click();
    frm->btnNextDate->click();
    EXPECT_EQ(frm->DTPForSchedules->date(), today.addDays(2));
    EXPECT_EQ(frm->JvTFDaysForAnniversaries->templateStartDate(), today.addDays(2));
    EXPECT_EQ(frm->JvTFMonthsForPersonnel->startDate(), today.addDays(2));
    frm->btnPrevDate->click();
    EXPECT_EQ(frm->JvTFDaysForTranslators->templateStartDate(), today.addDays(1));
    frm->btnToday->click();
    EXPECT_EQ(frm->DTPForSchedules->date(), today);
    EXPECT_EQ(frm->JvTFDaysForPersonnel->templateStartDate(), today);
    EXPECT_EQ(frm->JvTFWeeksForTranslators->startDate(), today);
}

TEST_F(Lifecycle, EnterMovesToTheNextFieldAndBreaksNoteLines)
{
    showActive();
    frm->JvPageControlMain->setCurrentWidget(frm->sheet(QStringLiteral("TabSheetMainContract")));
    auto* name = frm->findChild<DBEdit*>(QStringLiteral("DBEditCONT_SH_NAME"));
    name->setFocus();
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("DBLkpCmbBxCONT_CLI_ID_FR"));

    // A note takes Enter as a line break.
    auto* notes = frm->findChild<DBMemo*>(QStringLiteral("DBMemoCONT_NOTES"));
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("not"));
    QTest::keyClick(notes, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("not\n"));
    EXPECT_TRUE(notes->hasFocus());
    ds(Datasets::IBDataSetContracts).cancel();
}

TEST_F(Lifecycle, ClockWritesDateAndTimeIntoTheFirstPanel)
{
    frm->StatusPanels[1]->setText(QStringLiteral("eski"));
    frm->JvTimerMainTimer();
    EXPECT_EQ(frm->StatusPanels[0]->text(), QStringLiteral("Tarih ve Saat: 14.03.2026 09:30:15"));
    EXPECT_TRUE(frm->StatusPanels[1]->text().isEmpty());

    // The timer rewrites it every second.
    Clock::set([] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)); });
    frm->JvTimerMain->start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return frm->StatusPanels[0]->text() == QStringLiteral("Tarih ve Saat: 31.12.2026 23:59:59"); }, 3000));
}

// The clock shows the program's regional formats: a machine set to C gets the
// Turkish ones with two-digit day and month; a US machine keeps its own.
TEST(StatusBarClock, RegionalFormatsOfTheProgram)
{
    const QDateTime moment(QDate(2026, 3, 5), QTime(9, 5, 7));
    EXPECT_EQ(TfrmMain::clockText(moment, RegionalFormats::programLocale(QLocale::c())),
              QStringLiteral("Tarih ve Saat: 05.03.2026 09:05:07"));
    EXPECT_EQ(TfrmMain::clockText(moment, RegionalFormats::programLocale(QLocale(QStringLiteral("xx_YY")))),
              QStringLiteral("Tarih ve Saat: 05.03.2026 09:05:07"));
    EXPECT_EQ(TfrmMain::clockText(moment, RegionalFormats::programLocale(QLocale(QLocale::English, QLocale::UnitedStates))),
              QStringLiteral("Tarih ve Saat: 03/05/2026 9:05:07 AM"));
}

TEST_F(Lifecycle, PlacementIsSavedOnCloseAndRestoredOnShow)
{
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    frm->setGeometry(30, 60, 700, 480);
    const QRect placed = frm->geometry();
    frm->action(Action::FileExitMain)->trigger();
    EXPECT_FALSE(frm->isVisible()) << "closing is always allowed";

    SettingsFile reread(folder.path() + QStringLiteral("/VOXA2021.ini"));
    EXPECT_FALSE(reread.readBytes(Setting::WindowPlacement).isEmpty()) << "kept in [frmMain]";

    frm.reset();
    frm = std::make_unique<TfrmMain>(*shell, *shell, *shell, *shell);
    EXPECT_NE(frm->geometry(), placed);
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    EXPECT_EQ(frm->geometry(), placed);
}

struct RestartCase
{
    bool required;
    std::optional<Answer> answer; // none: nothing is asked
    bool ends;
    bool startFails = false; // the program cannot be started again
};

class RestartQuestion : public Lifecycle, public ::testing::WithParamInterface<RestartCase>
{
};

// Yes starts the same program with the same arguments, detached, and then
// ends this one with the restart's code; a start that fails is said.
TEST_P(RestartQuestion, OnlyYesStartsTheProgramAgainAndEnds)
{
    const RestartCase c = GetParam();
    shell->state().RestartRequired = c.required;
    QStringList started; // the program, then its arguments
    const ProcessRestart::Starter before =
        ProcessRestart::setStarter([&](const QString& program, const QStringList& arguments) {
            started << program << arguments;
            return !c.startFails;
        });
    ScriptedUser user;
    if (c.answer)
        user.expectMessage(K::RestartQuestion, *c.answer, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    if (c.startFails)
        user.expectMessage(K::RestartFailed, Answer::Ok, {.caption = K::Caption});
    setTerminateThrows(true);
    int code = -1;
    try {
        frm->RestartRequiredProc();
    } catch (const ProcessExit& exit) {
        code = exit.code;
    }
    setTerminateThrows(false);
    ProcessRestart::setStarter(before);
    EXPECT_EQ(code, c.ends ? 0 : -1);
    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(user.transcript().size(), (c.answer ? 1 : 0) + (c.startFails ? 1 : 0));
    EXPECT_EQ(started, c.ends ? QStringList{QCoreApplication::applicationFilePath()} + QCoreApplication::arguments().mid(1)
                              : QStringList());
    EXPECT_EQ(shell->state().RestartRequired, c.required) << "the flag stays as it was";
}

INSTANTIATE_TEST_SUITE_P(MainWindow, RestartQuestion,
                         ::testing::Values(RestartCase{true, Answer::Yes, true}, RestartCase{true, Answer::No, false},
                                           RestartCase{false, std::nullopt, false},
                                           RestartCase{true, Answer::Yes, true, true}),
                         [](const ::testing::TestParamInfo<RestartCase>& param) {
                             return std::string(!param.param.required ? "NotDue"
                                                : param.param.startFails ? "YesButTheStartFails"
                                                : param.param.ends    ? "YesEnds"
                                                                      : "NoKeepsRunning");
                         });

TEST(AboutBox, ShowsTotalMemoryAndShareInUse)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meminfo"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MemTotal:       16318504 kB\nMemFree:         1000000 kB\nMemAvailable:    4079626 kB\n"
            "Buffers:          200000 kB\nCached:          3000000 kB\n");
    f.close();

    TfrmAboutVOXA box(nullptr, path);
    EXPECT_TRUE(box.PhysMem->text().isEmpty()) << "filled when shown";
    box.FormShow();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Hakkında"));
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("VOXA - Ultimate"));
    EXPECT_EQ(box.PhysMemCaption->text(), QStringLiteral("Windows'da Var Olan Fiziksel Bellek:"));
    EXPECT_EQ(box.FreeResCaption->text(), QStringLiteral("Kullanılan Bellek:"));
    EXPECT_EQ(box.PhysMem->text(), QStringLiteral("16.318.504 KB"));
    EXPECT_EQ(box.FreeRes->text(), QStringLiteral("75 %"));
    EXPECT_EQ(box.OKButton->text(), QStringLiteral("TAMAM"));
    EXPECT_TRUE(box.OKButton->isDefault());
    box.OKButton->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
    QLocale::setDefault(QLocale::system());
}

TEST(AboutBox, MemoryReportEdgeCases)
{
    QTemporaryDir dir;
    auto report = [&](const QByteArray& text) {
        const QString path = dir.filePath(QStringLiteral("m"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        return MemoryStatus::read(path);
    };
    // Without MemAvailable, free + buffers + cache count as available.
    MemoryStatus old = report("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n");
    EXPECT_EQ(old.totalKB, 1000);
    EXPECT_EQ(old.loadPercent, 60);
    EXPECT_EQ(report("MemTotal: 0 kB\n").loadPercent, 0) << "no division by zero";
    EXPECT_EQ(MemoryStatus::read(dir.filePath(QStringLiteral("missing"))).totalKB, 0);

    EXPECT_EQ(MemoryStatus::formatTotal(999, QLocale::c()), QStringLiteral("999 KB"));
    EXPECT_EQ(MemoryStatus::formatTotal(1234567, QLocale::c()), QStringLiteral("1,234,567 KB"))
        << "the separators show in every locale";
    EXPECT_EQ(MemoryStatus::formatTotal(0, QLocale::c()), QStringLiteral(" KB"));
    EXPECT_EQ(MemoryStatus::formatLoad(100), QStringLiteral("100 %"));
}

TEST_F(Lifecycle, ShortcutsRunTheirActionsAnywhereInTheWindow)
{
    showActive();
    frm->JvPageControlMain->setCurrentWidget(frm->sheet(QStringLiteral("TabSheetMainClients")));
    auto* field = frm->findChild<DBEdit*>(QStringLiteral("DBEditCLI_NAME"));
    field->setFocus();

    ScriptedUser user;
    // Printing with no invoice and no scanned form: it says the invoice has
    // no item and shows the preview (the form is only a design aid).
    user.expectMessage(K::InvoiceItemEmpty, Answer::Ok);
    user.expectDialog<TfrmInvoicePrintOut>([](TfrmInvoicePrintOut& w) {
        w.done(QDialog::Rejected);
        return w.result();
    });
    QSignalSpy print(frm->action(Action::AC_Print_Invoice), &QAction::triggered);
    QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(print.count(), 1);

    QString physMem;
    user.expectDialog<TfrmAboutVOXA>([&](TfrmAboutVOXA& box) {
        physMem = box.PhysMem->text();
        box.OKButton->click();
        return box.result();
    });
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(physMem.endsWith(QStringLiteral(" KB")) && physMem.size() > 3) << physMem.toStdString();
}

struct LauncherCase
{
    ActionName action;
    const char* schedule;
    const char* daily;
};

TEST_F(Lifecycle, AppointmentLaunchersLeadToTheDayViewAndSaySo)
{
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    const LauncherCase cases[] = {
        {Action::AC_AddApptToTranslator, "TabSheetSchedulesSchedulesForTranslators",
         "TabSheetScheduleScheduleForTranslatorsDaily"},
        {Action::AC_AddApptToPersonnel, "TabSheetSchedulesSchedulesForPersonnel", "TabSheetScheduleScheduleForPersonnelDaily"},
        {Action::AC_AddAnniversary, "TabSheetSchedulesSchedulesForAnniversaries",
         "TabSheetScheduleScheduleForAnniversariesDaily"},
    };
    for (const LauncherCase& c : cases) {
        SCOPED_TRACE(c.action.name());
        frm->JvPageControlMain->setCurrentWidget(frm->sheet(QStringLiteral("TabSheetMainOrders")));
        QWidget* daily = frm->sheet(QLatin1String(c.daily));
        TabSheets::pageControlOf(daily)->setCurrentIndex(2); // on the month view before
        ASSERT_EQ(navigatorSource(), Sources::DSOrders.toString());

        ScriptedUser user;
        user.expectMessage(K::PickAppointmentDate, Answer::Ok, {.caption = K::Caption, .buttons = Ui::Buttons::Ok});
        frm->action(c.action)->trigger();
        EXPECT_TRUE(user.done());
        EXPECT_EQ(frm->JvPageControlMain->currentWidget(), frm->TabSheetMainScheduleForTranslatorsandPersonnel);
        EXPECT_EQ(frm->JvPageControlScheduleForTranslatorsAndPersonnel->currentWidget(),
                  frm->sheet(QLatin1String(c.schedule)));
        EXPECT_EQ(TabSheets::pageControlOf(daily)->currentWidget(), daily);
        EXPECT_EQ(navigatorSource(), QString());
    }
}

TEST_F(Lifecycle, UsersSheetOnlyShowsTheUsers)
{
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    shell->state().AdminSettings.IsAdmin = true;
    frm->AdministratorModeChanged();
    frm->showSheets(QStringLiteral("TabSheetMainAdmin"), QStringLiteral("JvPageControlAdmin"),
                    QStringLiteral("TabSheetAdminUsers"));
    frm->mainTabChanged();
    auto* name = frm->findChild<DBEdit*>(QStringLiteral("DBEditUSER_NAME"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("SYSDBA"));

    ScriptedUser user;
    user.expectMessage(K::UsersOnlyInWizard, Answer::Ok, {.caption = K::Caption});
    ASSERT_TRUE(name->isVisible());
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    QTest::keyClicks(name, QStringLiteral("X"));
    EXPECT_EQ(name->text(), QStringLiteral("SYSDBA")) << "no typing";
    EXPECT_EQ(ds(Datasets::IBDataSetUsers).state(), DatasetState::Browse);

    // No password digest anywhere on the sheet: not in the field, not in the grid.
    const QString digest = ds(Datasets::IBDataSetUsers).value(QStringLiteral("USR_PW")).toString();
    ASSERT_FALSE(digest.isEmpty());
    auto* password = frm->findChild<DBEdit*>(QStringLiteral("DBEditUSER_PW"));
    ASSERT_NE(password, nullptr);
    EXPECT_NE(password->displayText(), digest);
    EXPECT_FALSE(password->displayText().contains(digest.left(6)));
    auto* grid = frm->findChild<DBGrid*>(QStringLiteral("DBGridAdminUsers"));
    ASSERT_NE(grid, nullptr);
    const QAbstractItemModel* model = grid->model();
    ASSERT_GT(model->rowCount(), 0);
    for (int col = 0; col < model->columnCount(); ++col) {
        EXPECT_NE(model->headerData(col, Qt::Horizontal).toString(), QStringLiteral("Kullanıcı Şifresi"));
        EXPECT_NE(model->index(0, col).data().toString(), digest) << "column " << col;
    }
}

} // namespace
