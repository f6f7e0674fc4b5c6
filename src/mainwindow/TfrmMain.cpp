#include "mainwindow/TfrmMain.h"

#include "access/ConnectionSteps.h"
#include "access/LoginSteps.h"
#include "common/ReusedCodes.h"
#include "db/TVOXA_DM.h"
#include "mainwindow/PageControl.h"
#include "shell/ShellContext.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"
#include "widgets/EnterKeyNavigator.h"
#include "widgets/WidgetErrors.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

TfrmMain::TfrmMain(ShellContext& shell, ConnectionSteps& connection, LoginSteps& login, MainWindowShare& window,
                   QWidget* parent)
    : QMainWindow(parent)
    , shell_(shell)
    , connection_(connection)
    , login_(login)
    , window_(window)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("VOXA 2021 - Ultimate Edition"));

    buildLayout();
    buildMenu(); // before the sheets: a sheet's button runs an action
    buildSheets();
    connectPageControls();
    connectLookupPrompts();
    connectFieldHandlers();
    connectInvoicing();
    connectCalendar();

    // The key preview: Enter moves to the next control anywhere in the window.
    EnterKeyNavigator::install(this);

    // The client area is 940 × 680 below the menu.
    resize(940, 680 + menuBar()->sizeHint().height());

    shell_.dm().setMainWindow(this);
    // The money formats follow the data module's current invoice.
    ReusedCodes::SetApplyInvoiceCurrencyFormat([this] { shell_.dm().ApplyInvoiceCurrencyFormat(); });
}

TfrmMain::~TfrmMain()
{
    ReusedCodes::SetApplyInvoiceCurrencyFormat(nullptr);
    shell_.dm().setMainWindow(nullptr);
}

void TfrmMain::buildLayout()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    JvPanelMainTop = new QWidget(central);
    JvPanelMainTop->setObjectName(QStringLiteral("JvPanelMainTop"));
    JvPanelMainTop->setFixedHeight(41);
    auto* top = new QHBoxLayout(JvPanelMainTop);
    top->setContentsMargins(4, 4, 4, 4);
    DBNavigatorMain = new DBNavigator(JvPanelMainTop);
    DBNavigatorMain->setObjectName(QStringLiteral("DBNavigatorMain"));
    top->addWidget(DBNavigatorMain);
    top->addStretch();
    column->addWidget(JvPanelMainTop);

    JvSplitter1 = new QSplitter(Qt::Horizontal, central);
    JvSplitter1->setObjectName(QStringLiteral("JvSplitter1"));
    JvSplitter1->setChildrenCollapsible(false);
    JvPanelMainLeft = new QWidget(JvSplitter1);
    JvPanelMainLeft->setObjectName(QStringLiteral("JvPanelMainLeft"));
    JvPanelMainLeft->setMinimumWidth(100);
    JvScrollBoxForPageControls = new QScrollArea(JvSplitter1);
    JvScrollBoxForPageControls->setObjectName(QStringLiteral("JvScrollBoxForPageControls"));
    JvScrollBoxForPageControls->setWidgetResizable(true);
    JvScrollBoxForPageControls->setFrameShape(QFrame::NoFrame);
    // Clicks on the pages (and their tabs) leave the focus to the controls.
    JvScrollBoxForPageControls->setFocusPolicy(Qt::NoFocus);
    JvSplitter1->addWidget(JvPanelMainLeft);
    JvSplitter1->addWidget(JvScrollBoxForPageControls);
    JvSplitter1->setStretchFactor(0, 0);
    JvSplitter1->setStretchFactor(1, 1);
    JvSplitter1->setSizes({150, 790});
    column->addWidget(JvSplitter1, 1);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("JvStatusBarMain"));
    const int widths[2] = {220, 50};
    for (int i = 0; i < 2; ++i) {
        StatusPanels[i] = new QLabel(status);
        StatusPanels[i]->setObjectName(QStringLiteral("JvStatusBarMainPanel%1").arg(i));
        StatusPanels[i]->setMinimumWidth(widths[i]);
        status->addWidget(StatusPanels[i]);
    }
    setStatusBar(status);

    // The clock starts when the window is first shown.
    JvTimerMain = new QTimer(this);
    JvTimerMain->setObjectName(QStringLiteral("JvTimerMain"));
    JvTimerMain->setInterval(1000);
    connect(JvTimerMain, &QTimer::timeout, this, [this] { WidgetErrors::guarded([this] { JvTimerMainTimer(); }); });
}

void TfrmMain::connectPageControls()
{
    for (PageControl* pc : pageControls_) {
        connect(pc, &PageControl::changing, this, [this, pc] {
            bool allow = true;
            JvPageControlMainChanging(pc, allow);
        });
        connect(pc, &QTabWidget::currentChanged, this,
                [this, pc] { WidgetErrors::guarded([&] { JvPageControlMainChange(pc); }); });
    }
}

PageControl* TfrmMain::addPageControl(const QString& name, QWidget* parent)
{
    auto* pc = new PageControl(name, parent);
    pageControls_.append(pc);
    pageControlsByName_.insert(name, pc);
    return pc;
}

QWidget* TfrmMain::addSheet(PageControl* pageControl, const QString& name, const QString& caption)
{
    QWidget* s = pageControl->addSheet(name, caption);
    sheets_.insert(name, s);
    return s;
}

DBGrid* TfrmMain::addGrid(QWidget* parent, const QString& name, SourceName dataSource, bool readOnly)
{
    auto* grid = new DBGrid(&shell_.dm().dataSource(dataSource), parent);
    grid->setObjectName(name);
    grid->setReadOnly(readOnly);
    return grid;
}

PageControl* TfrmMain::pageControl(const QString& name) const
{
    PageControl* pc = pageControlsByName_.value(name);
    if (!pc)
        throw std::logic_error("no page control named " + name.toStdString());
    return pc;
}

QWidget* TfrmMain::sheet(const QString& name) const
{
    QWidget* s = sheets_.value(name);
    if (!s)
        throw std::logic_error("no tab sheet named " + name.toStdString());
    return s;
}

QAction* TfrmMain::action(ActionName name) const
{
    QAction* a = actions_.value(name.toString());
    if (!a)
        throw std::logic_error(std::string("no action named ") + name.name());
    return a;
}

void TfrmMain::selectSheets(std::initializer_list<QWidget*> sheets)
{
    for (QWidget* s : sheets) {
        for (PageControl* pc : pageControls_) {
            if (pc->indexOf(s) >= 0) {
                pc->setCurrentWidget(s);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- MainWindowLink

void TfrmMain::showSheets(const QString& mainTab, const QString& pageControlName, const QString& innerTab)
{
    JvPageControlMain->setCurrentWidget(sheet(mainTab));
    pageControl(pageControlName)->setCurrentWidget(sheet(innerTab));
}

void TfrmMain::mainTabChanged()
{
    JvPageControlMainChange(JvPageControlMain);
}

void TfrmMain::runAction(ActionName name)
{
    action(name)->trigger();
}

void TfrmMain::calculateInvoiceTotals()
{
    shell_.dm().CalculateInvoiceTotals();
}

void TfrmMain::refreshInvoiceDisplay()
{
    shell_.dm().ApplyInvoiceCurrencyFormat();
}

bool TfrmMain::invoiceItemsShowing()
{
    const QWidget* main = JvPageControlMain ? JvPageControlMain->currentWidget() : nullptr;
    const QWidget* invoice = JvPageControlInvoice ? JvPageControlInvoice->currentWidget() : nullptr;
    return main && invoice && main->objectName() == u"TabSheetMainInvoicing"
        && invoice->objectName() == u"TabSheetInvoiceItems";
}
