// The main window's life cycle: what its first showing prepares, the close
// (which keeps the window's placement), the status bar's clock, and the
// shell's share of the window (restart question, company data).
//
// FormKeyPress: the window previews every key; Enter moves the focus to the
// next control and goes no further (EnterKeyNavigator, installed by the constructor).

#include "mainwindow/TfrmMain.h"

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/ProcessRestart.h"
#include "common/RegionalFormats.h"
#include "common/TerminateProcess.h"
#include "common/Ui.h"
#include "mainwindow/PageControl.h"
#include "mainwindow/TabSheets.h"
#include "schedule/component/DayView.h"
#include "schedule/component/MonthView.h"
#include "schedule/component/WeekView.h"
#include "settings/SettingsFile.h"
#include "shell/ShellContext.h"
#include "widgets/WidgetErrors.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTimer>

#include <exception>

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        WidgetErrors::guarded([this] { FormShow(); });
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    WidgetErrors::guarded([&] { FormCloseQuery(canClose); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TfrmMain::FormShow()
{
    JvMemoWelcome2->setPlainText(K::WelcomeText);

    // The steps that prepare the sheets; whatever fails there, the window
    // still ends up on the welcome sheet with the clock running.
    std::exception_ptr failure;
    try {
        for (PageControl* pc : pageControls_)
            pc->setCurrentIndex(0);
        ShowOwnerSettings();

        PrepareOrganizer();
        selectSheets({TabSheetMainScheduleForTranslatorsandPersonnel, TabSheetSchedulesSchedulesForTranslators,
                      TabSheetScheduleScheduleForTranslatorsDaily});
        TabSheetScheduleScheduleForTranslatorsDaily->setFocus();
        JvTFDaysForTranslators->setFocus();
        PrepareAppointments();

        selectSheets({TabSheetSchedulesSchedulesForPersonnel, TabSheetScheduleScheduleForPersonnelDaily});
        TabSheetScheduleScheduleForPersonnelDaily->setFocus();
        JvTFDaysForPersonnel->setFocus();
        PrepareAnniversaries();

        selectSheets({TabSheetSchedulesSchedulesForAnniversaries, TabSheetScheduleScheduleForAnniversariesDaily});
        TabSheetScheduleScheduleForAnniversariesDaily->setFocus();
        JvTFDaysForAnniversaries->setFocus();

        RestorePlacement();
        DTPForSchedules->setDate(Clock::today());
    } catch (const std::exception&) {
        failure = std::current_exception();
    }

    JvTimerMain->start();
    calendarBusy_ = false;
    for (PageControl* pc : {JvPageControlMain, JvPageControlWelcome, JvPageControlContracts, JvPageControlClients,
                            JvPageControlOrders, JvPageControlTranslators, JvPageControlNotaries,
                            JvPageControlLanguagePairs, JvPageControlInvoice,
                            JvPageControlScheduleForTranslatorsAndPersonnel,
                            JvPageControlForScheduleForTranslatorsPages, JvPageControlForScheduleForPersonnelPages,
                            JvPageControlAdmin})
        pc->setCurrentIndex(0);

    // Administrator mode entered during the start-up shows the sheet again
    // only when the user next switches the mode.
    HideTabSheet(TabSheetMainAdmin);
    selectSheets({TabSheetMainWelcome, TabSheetWelcomeWelcome});

    const QDate today = Clock::today();
    JvTFDaysForPersonnel->gotoDate(today);
    JvTFWeeksForPersonnel->setStartDate(today);
    JvTFMonthsForPersonnel->setStartDate(today);
    JvTFDaysForTranslators->gotoDate(today);
    JvTFWeeksForTranslators->setStartDate(today);
    JvTFMonthsForTranslators->setStartDate(today);
    JvTFDaysForAnniversaries->gotoDate(today);
    JvTFWeeksForAnniversaries->setStartDate(today);
    JvTFMonthsForAnniversaries->setStartDate(today);

    JvPageControlMainChange(JvPageControlMain);

    if (failure)
        std::rethrow_exception(failure);
}

void TfrmMain::FormCloseQuery(bool& canClose)
{
    canClose = true; // also when the placement cannot be saved
    SavePlacement();
}

void TfrmMain::SavePlacement()
{
    SettingsFile& settings = shell_.settings();
    if (settings.hasFileName())
        settings.writeBytes(Setting::WindowPlacement, saveGeometry());
}

void TfrmMain::RestorePlacement()
{
    SettingsFile& settings = shell_.settings();
    const QString folder = shell_.state().AppFolder;
    if (!folder.isEmpty())
        settings.setFileName(folder + QLatin1String(SettingsFile::kFileName));
    const QByteArray placement = settings.readBytes(Setting::WindowPlacement);
    if (!placement.isEmpty())
        restoreGeometry(placement);
}

QString TfrmMain::clockText(const QDateTime& moment, const QLocale& locale)
{
    return K::ClockPrefix + locale.toString(moment.date(), RegionalFormats::dateFormat(locale)) + QLatin1Char(' ')
        + locale.toString(moment.time(), RegionalFormats::longTimeFormat(locale));
}

void TfrmMain::JvTimerMainTimer()
{
    StatusPanels[0]->setText(clockText(Clock::now(), QLocale()));
    if (!StatusPanels[1]->text().isEmpty())
        StatusPanels[1]->clear();
}

void TfrmMain::RestartRequiredProc()
{
    if (!shell_.state().RestartRequired)
        return;
    if (!Ui::ask(this, K::RestartQuestion))
        return;
    // The program starts itself again before it ends; the user is told when
    // that could not be done.
    if (!ProcessRestart::startAgain())
        Ui::message(this, K::Caption, K::RestartFailed, Ui::Icon::Warning);
    terminateProcess(ExitCode::Restart);
}

void TfrmMain::ShowOwnerSettings()
{
    const TOwnerSettings& o = shell_.state().OwnerSettings;
    EditOwnerName->setText(o.OwnerName);
    EditEmailAddress->setText(o.OwnerEMail);
    EditPhoneNo->setText(o.OwnerPhone);
    EditFaxNo->setText(o.OwnerFax);
    EditStreetAddress->setText(o.OwnerAddress);
}
