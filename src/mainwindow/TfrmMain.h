#pragma once

#include "db/DatasetName.h"
#include "db/MainWindowLink.h"
#include "records/RecordWizardHost.h"
#include "shell/MainWindowShare.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>

class CalendarEditors;
class ClientFieldHandlers;
class DBGrid;
class DBNavigator;
class DayView;
class InvoiceFieldHandlers;
class MonthView;
class OrderFieldHandlers;
class OrderFileBrowse;
class PageControl;
class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTimer;
class RecordSearch;
class ScheduleManager;
class OfficeCalendar;
class ConnectionSteps;
class LoginSteps;
class ShellContext;
class TranslatorFieldHandlers;
enum class OfficeReport;
class WeekView;

// The main window, the hub of the program: every kind of office record on a
// two-level tree of tab sheets bound to the data module's data sources, one
// record navigator that follows the visible sheet, the main menu from which
// every wizard, report and administrative dialog starts, and a status bar
// with the clock.
//
// It is created once, after the data module (whose data sources its grids
// bind), and registers itself as the data module's main window.
//
// Where the parts live:
//   TfrmMain.cpp                  layout, the data module's link, look-ups by name
//   MainWindowSheets.cpp          the tab tree and the record sheets, built from a table of sheets
//   MainWindowOtherSheets.cpp     the welcome, settings, by-notary, by-language and administration sheets
//   MainWindowCalendar.cpp        the calendar sheets, their views, date navigation and the office calendar
//   MainWindowMenu.cpp            menu and actions from a table; the actions built so far
//   MainWindowRecordWizards.cpp   the record wizards' actions, what the wizards ask of the window, the
//                                 prompts of the sheets' look-ups while their list is empty
//   MainWindowInvoicing.cpp       the invoicing actions, the invoice sheets' fields joined to their handlers
//   MainWindowInvoiceDesign.cpp   the invoice layout designer, its image and printing an invoice
//   MainWindowReports.cpp         the menu's reports
//   MainWindowFieldHandlers.cpp   the record sheets' date, price and contract fields joined to their handlers
//   MainWindowSearch.cpp          the searches and the order files' browse button
//   MainWindowNavigation.cpp      page changes, the navigator binding table, administrator mode
//   MainWindowLifecycle.cpp       FormShow, FormCloseQuery, the Enter key, the clock, placement, restart
//
// The application's shell forwards its main-window share (RestartRequiredProc,
// ShowOwnerSettings and AdministratorModeChanged) here.
class TfrmMain : public QMainWindow, public MainWindowLink, public MainWindowShare, public RecordWizardHost
{
    Q_OBJECT

public:
    // The settings key (section frmMain) that keeps the window's position, size and state.

    // window: the shell's main-window share, which steps started here go through
    // (the shell hands it back to this window).
    TfrmMain(ShellContext& shell, ConnectionSteps& connection, LoginSteps& login, MainWindowShare& window,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ---------------------------------------------------------------- layout
    QWidget* JvPanelMainTop = nullptr;
    DBNavigator* DBNavigatorMain = nullptr;
    QSplitter* JvSplitter1 = nullptr;
    QWidget* JvPanelMainLeft = nullptr;
    QScrollArea* JvScrollBoxForPageControls = nullptr;
    // The status bar's two panels: the clock, and one that stays empty.
    std::array<QLabel*, 2> StatusPanels{};
    QTimer* JvTimerMain = nullptr;

    // ---------------------------------------------------------------- tab tree
    PageControl* JvPageControlMain = nullptr;
    PageControl* JvPageControlWelcome = nullptr;
    PageControl* JvPageControlContracts = nullptr;
    PageControl* JvPageControlClients = nullptr;
    PageControl* JvPageControlOrders = nullptr;
    PageControl* JvPageControlTranslators = nullptr;
    PageControl* JvPageControlNotaries = nullptr;
    PageControl* JvPageControlLanguagePairs = nullptr;
    PageControl* JvPageControlInvoice = nullptr;
    PageControl* JvPageControlScheduleForTranslatorsAndPersonnel = nullptr;
    PageControl* JvPageControlForScheduleForTranslatorsPages = nullptr;
    PageControl* JvPageControlForScheduleForPersonnelPages = nullptr;
    PageControl* JvPageControlForScheduleForAnniversariesPages = nullptr;
    PageControl* JvPageControlAdmin = nullptr;

    QWidget* TabSheetMainWelcome = nullptr;
    QWidget* TabSheetWelcomeWelcome = nullptr;
    QWidget* TabSheetWelcomeSettings = nullptr;
    QWidget* TabSheetMainScheduleForTranslatorsandPersonnel = nullptr;
    QWidget* TabSheetSchedulesSchedulesForTranslators = nullptr;
    QWidget* TabSheetSchedulesSchedulesForPersonnel = nullptr;
    QWidget* TabSheetSchedulesSchedulesForAnniversaries = nullptr;
    QWidget* TabSheetScheduleScheduleForTranslatorsDaily = nullptr;
    QWidget* TabSheetScheduleScheduleForPersonnelDaily = nullptr;
    QWidget* TabSheetScheduleScheduleForAnniversariesDaily = nullptr;
    QWidget* TabSheetMainAdmin = nullptr;

    QPlainTextEdit* JvMemoWelcome = nullptr;
    QPlainTextEdit* JvMemoWelcome2 = nullptr;
    QLineEdit* EditOwnerName = nullptr;
    QLineEdit* EditEmailAddress = nullptr;
    QLineEdit* EditPhoneNo = nullptr;
    QLineEdit* EditFaxNo = nullptr;
    QLineEdit* EditStreetAddress = nullptr;
    DBGrid* DBGridLanguagePairMaster = nullptr;
    DBGrid* DBGridanguageTranslatorDetail = nullptr;

    // Every page control (fourteen), in tree order.
    QList<PageControl*> pageControls() const { return pageControls_; }
    // A page control or sheet by its object name; throws std::logic_error for an unknown name.
    PageControl* pageControl(const QString& name) const;
    QWidget* sheet(const QString& name) const;
    // The page control inside a main sheet (null for others).
    PageControl* innerPageControl(const QWidget* mainSheet) const { return inner_.value(mainSheet); }

    // ---------------------------------------------------------------- calendar
    ScheduleManager* JvTFScheduleManagerVOXA = nullptr;
    DayView* JvTFDaysForTranslators = nullptr;
    WeekView* JvTFWeeksForTranslators = nullptr;
    MonthView* JvTFMonthsForTranslators = nullptr;
    DayView* JvTFDaysForPersonnel = nullptr;
    WeekView* JvTFWeeksForPersonnel = nullptr;
    MonthView* JvTFMonthsForPersonnel = nullptr;
    DayView* JvTFDaysForAnniversaries = nullptr;
    WeekView* JvTFWeeksForAnniversaries = nullptr;
    MonthView* JvTFMonthsForAnniversaries = nullptr;
    QDateEdit* DTPForSchedules = nullptr;
    QPushButton* btnNextDate = nullptr;
    QPushButton* btnPrevDate = nullptr;
    QPushButton* btnToday = nullptr;

    // The three schedules' views, prepared on today (one-day template, one schedule name each).
    void PrepareOrganizer();
    void PrepareAppointments();
    void PrepareAnniversaries();
    // Date navigation of the calendar sheet.
    void DTPForSchedulesChange();
    void btnNextDateClick();
    void btnPrevDateClick();
    void btnTodayClick();
    // The office calendar: store, editors, alarms (MainWindowCalendar.cpp).
    OfficeCalendar* officeCalendar() const { return officeCalendar_; }
    // Set while the calendar writes an appointment or an alarm window is open.
    bool calendarBusy() const { return calendarBusy_; }
    void setCalendarBusy(bool busy) { calendarBusy_ = busy; }

    // ---------------------------------------------------------------- actions
    // An action of the main menu by its object name; throws std::logic_error for an unknown name.
    // Every action is also the window's own (QWidget::actions()), so its short-cut works anywhere in it.
    QAction* action(ActionName name) const;

    // Built here.
    void FileExitMainExecute();
    void AC_AboutExecute();
    void AC_Become_AdminExecute();
    void AC_Server_PwdExecute();
    void AC_ConnectionWizardExecute();
    void AC_UsersExecute();
    void AC_ChangeRegInfoExecute();
    void AC_AddApptToTranslatorExecute();
    void AC_AddApptToPersonnelExecute();
    void AC_AddAnniversaryExecute();

    // The record wizards (MainWindowRecordWizards.cpp).
    void AC_AddNewPageStandardExecute();
    void AC_AddNewAgreementExecute();
    void AC_AddNewContractExecute();
    void AC_AddNewClientExecute();
    void AC_AddContactForTheClientExecute();
    void AC_AddNewOrderExecute();
    void AC_AddTranslatorForTheOrderExecute();
    void AC_AddFileToTheOrderExecute();
    void AC_AddNotaryToTheOrderExecute();
    void AC_AddExtraCostToTheOrderExecute();
    void AC_AddNewTranslatorExecute();
    void AC_AddNotaryToTheTranslatorExecute();
    void AC_AddLanguagePairToTheTranslatorExecute();
    void AC_AddNewNotaryExecute();
    void AC_AddNewLanguageExecute();

    // Invoicing (MainWindowInvoicing.cpp).
    void AC_AddNewInvoiceExecute();
    void AC_AddInvoiceItemsToInvoiceExecute();
    void AC_TaxesExecute();
    void AC_CurrenciesExecute();
    void AC_BankAccountsExecute();
    void AC_AddTaxRatesExecute();
    void AC_AddCurrencyExecute();
    void AC_AddBankAccountExecute();
    // The items sheet's button: the items' dialog, after a question when the
    // invoice seems to have been issued already.
    void btnORD_EXTClick();
    // The handlers of the invoice sheets' fields; the invoice wizards forward theirs to the same.
    InvoiceFieldHandlers& invoiceFieldHandlers() const;

    // Screens still to come: these do nothing yet.
    void AC_Load_Invoice_ImageExecute();
    void AC_DesignInvoiceExecute();
    void AC_Print_InvoiceExecute();
    void AC_Contract_ReportExecute();
    void AC_Contract_Order_Detail_ReportExecute();
    void AC_Clients_ReportExecute();
    void AC_Client_Contacts_Detail_ReportExecute();
    void AC_Client_Orders_Detail_ReportExecute();
    void AC_Orders_ReportExecute();
    void AC_Order_Details_ReportExecute();
    void AC_Translators_ReportExecute();
    void AC_Translator_Details_ReportExecute();
    void AC_Translator_Order_Details_ReportExecute();
    void AC_Notaries_ReportExecute();
    void AC_Language_Pairs_ReportExecute();
    void AC_Invoices_ReportExecute();
    void AC_Personnel_Appt_ReportExecute();
    void AC_Translator_Appt_ReportExecute();
    void AC_Anniversary_Appt_reportExecute();
    void AC_User_Logs_ReportExecute();
    // Built in MainWindowSearch.cpp.
    void AC_SearchForContractExecute();
    void AC_SearchForClientExecute();
    void AC_SearchForContactPersonExecute();
    void AC_SearchForFileInTheOrdersExecute();
    void AC_SearchForTranslatorExecute();
    void AC_File_BrowseExecute();

    // ---------------------------------------------------------------- record field handlers
    // The handlers of the record sheets' fields (the record families' own
    // classes); the wizards forward their fields to the same ones.
    ClientFieldHandlers& clientFieldHandlers() const;
    TranslatorFieldHandlers& translatorFieldHandlers() const;
    OrderFieldHandlers& orderFieldHandlers() const;
    OrderFileBrowse& orderFileBrowse() const;
    RecordSearch& recordSearch() const;
    // The calendar's editors and alarm component as the record fields use
    // them. Until the calendar gives its own, the fields' questions are asked
    // and a Yes opens no editor.
    CalendarEditors& calendarEditors() const;
    void setCalendarEditors(CalendarEditors* editors);

    // ---------------------------------------------------------------- navigation
    // The change handler of every page control: clears the page-change flag
    // and binds the navigator to the visible sheet's data source. Launchers
    // that switch sheets in code call it after setting the sheets.
    void JvPageControlMainChange(QObject* sender = nullptr);
    // The changing handler of every page control: sets the page-change flag.
    void JvPageControlMainChanging(QObject* sender, bool& allowChange);
    // True between a page control's changing and change events.
    bool pageChanging() const { return pageChanging_; }
    // A click into the translators-by-language grid moves the translators to that person.
    void DBGridanguageTranslatorDetailCellClick(int column);
    // A click into the users sheet's edits: users are managed in the user wizard.
    void DBEditUSER_NAMEClick();

    // ---------------------------------------------------------------- life cycle
    void FormShow();
    // Saves the window's placement; always allows the close.
    void FormCloseQuery(bool& canClose);
    void JvTimerMainTimer();
    // The status bar's clock text for a moment.
    static QString clockText(const QDateTime& moment, const QLocale& locale);
    // Saves and restores the window's position, size and state in the settings file.
    void SavePlacement();
    void RestorePlacement();

    // ---------------------------------------------------------------- the shell's share
    // Asks to start again when a restart is due; Yes ends the process with 0.
    void RestartRequiredProc() override;
    // The settings sheet's five edits show the office's company data.
    void ShowOwnerSettings() override;
    // The administration sheet, the settings sheet and the action caption follow administrator mode.
    void AdministratorModeChanged() override;

    // ---------------------------------------------------------------- MainWindowLink
    void showSheets(const QString& mainTab, const QString& pageControl, const QString& innerTab) override;
    void mainTabChanged() override;
    void runAction(ActionName action) override;
    void calculateInvoiceTotals() override;
    void refreshInvoiceDisplay() override;
    bool invoiceItemsShowing() override;
    std::optional<bool> taxIncludedShown() override;
    QWidget* owner() override { return this; }

    // ---------------------------------------------------------------- RecordWizardHost
    ShellContext& recordShell() override { return shell_; }
    MainWindowLink& recordWindow() override { return *this; }
    bool fieldExit(FieldExit which) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildSheets();
    void buildRecordSheets();
    void buildWelcomeSheets();
    void buildSpecialSheets();
    void buildAdminSheets();
    void buildCalendar();
    // Puts the office calendar behind the views and the record fields.
    void connectCalendar();
    void buildMenu();
    void connectPageControls();
    // The sheets' look-ups offer the wizard of their list while it is empty.
    void connectLookupPrompts();
    // Makes the record handlers and joins the sheets' fields to them.
    void connectFieldHandlers();
    // Makes the invoice handlers and joins the invoice sheets' fields to them.
    void connectInvoicing();
    // Selects sheets in code, the way a launcher does before calling the change handler.
    void selectSheets(std::initializer_list<QWidget*> sheets);
    // One report of the menu, from the date range to the preview.
    void runReport(OfficeReport report);

    PageControl* addPageControl(const QString& name, QWidget* parent);
    QWidget* addSheet(PageControl* pageControl, const QString& name, const QString& caption);
    DBGrid* addGrid(QWidget* parent, const QString& name, SourceName dataSource, bool readOnly = true);

    ShellContext& shell_;
    ConnectionSteps& connection_;
    LoginSteps& login_;
    MainWindowShare& window_;
    QList<PageControl*> pageControls_;
    QHash<QString, PageControl*> pageControlsByName_;
    QHash<QString, QWidget*> sheets_;
    QHash<const QWidget*, PageControl*> inner_;
    QHash<QString, QAction*> actions_;
    bool pageChanging_ = false;
    bool calendarBusy_ = false;
    OfficeCalendar* officeCalendar_ = nullptr;

    struct RecordHandlers;
    struct RecordHandlersDeleter
    {
        void operator()(RecordHandlers* handlers) const;
    };
    std::unique_ptr<RecordHandlers, RecordHandlersDeleter> records_;
    struct InvoiceFieldHandlersDeleter
    {
        void operator()(InvoiceFieldHandlers* handlers) const;
    };
    std::unique_ptr<InvoiceFieldHandlers, InvoiceFieldHandlersDeleter> invoicing_;
};
