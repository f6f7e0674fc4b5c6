/*
 * Checks the main window's fixed structure against tables written as the office sees it. kSheets
 * lists each sheet per page control, in tab order, with its caption and the data source its grid
 * must show. The first test walks that table, counts the tabs of each control and compares the
 * totals. The other tests pair each main sheet with the page control it holds and check window
 * sizes, disabled inputs and read-only grids; the last matches kMenu's actions to their menu path,
 * caption and shortcut. gridSourcesIn and actionsAt turn widgets into names and action lists the
 * tests can compare.
 */
#include "MainWindowFixture.h"

#include "mainwindow/PageControl.h"
#include "mainwindow/TabSheets.h"
#include "widgets/DBGrid.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// The tab tree as the office sees it: page control, sheet, caption and the
// data source of the sheet's grid (none for sheets without one), in tab order.
struct SheetCase
{
    // Object name of the QTabWidget that holds the sheet.
    const char* pageControl;
    // Object name of the sheet widget.
    const char* sheet;
    // Tab text, compared after UTF-8 decoding.
    const char* caption;
    // Left empty for sheets without a grid to check; otherwise the source must be among the
    // sheet's grids.
    std::optional<SourceName> grid{};
};

// Rows of one page control appear in tab order. Rows of different controls could interleave, since
// the test keeps a separate counter for each control.
const SheetCase kSheets[] = {
    {"JvPageControlMain", "TabSheetMainWelcome", "Hoşgeldiniz"},
    {"JvPageControlMain", "TabSheetMainContract", "İhaleler"},
    {"JvPageControlMain", "TabSheetMainClients", "Müşteriler"},
    {"JvPageControlMain", "TabSheetMainOrders", "Siparişler"},
    {"JvPageControlMain", "TabSheetMainTranslators", "Tercümanlar"},
    {"JvPageControlMain", "TabSheetMainNotary", "Noterler"},
    {"JvPageControlMain", "TabSheetMainLanguagePairs", "Dil Çiftleri"},
    {"JvPageControlMain", "TabSheetMainInvoicing", "Fatura"},
    {"JvPageControlMain", "TabSheetMainScheduleForTranslatorsandPersonnel", "Takvim"},
    {"JvPageControlMain", "TabSheetMainAdmin", "Yönetim Araçları"},

    {"JvPageControlWelcome", "TabSheetWelcomeWelcome", "Hoşgeldiniz"},
    {"JvPageControlWelcome", "TabSheetWelcomePageStandards", "Sayfa Standartları", Sources::DSPageStandards},
    {"JvPageControlWelcome", "TabSheetWelcomeAgreementTexts", "Sözleşme Metinleri", Sources::DSAgreements},
    {"JvPageControlWelcome", "TabSheetWelcomeSettings", "Ayarlarınız"},

    {"JvPageControlContracts", "TabSheetContractsContracts", "İhale Genel Bilgileri", Sources::DSContracts},
    {"JvPageControlContracts", "TabSheetContractsOrderDetails", "İhalenin Sipariş Ayrıntıları",
     Sources::DSContracts_OrdersDetails},

    {"JvPageControlClients", "TabSheetClientsClients", "Müşteri Genel Bilgileri", Sources::DSClients},
    {"JvPageControlClients", "TabSheetClientsPersons", "Temas Kişileri", Sources::DSClient_PersonsSlave},
    {"JvPageControlClients", "TabSheetClientsOrderDetails", "Sipariş Ayrıntıları", Sources::DSClientOrderDetails},

    {"JvPageControlOrders", "TabSheetOrdersOrders", "Siparişler", Sources::DSOrders},
    {"JvPageControlOrders", "TabSheetOrdersFiles", "Siparişin Dosyaları", Sources::DSOrdersFilesSlave},
    {"JvPageControlOrders", "TabSheetOrdersTranslators", "Siparişin Tercümanları", Sources::DSOrdersTranslatorsSlave},
    {"JvPageControlOrders", "TabSheetOrdersNotarization", "Siparişin Noter Bilgileri",
     Sources::DSOrdersNotarizationIntermediate},
    {"JvPageControlOrders", "TabSheetOrdersExtraCosts", "Siparişin Ekstra Masrafları", Sources::DSOrdersExtraSlave},

    {"JvPageControlTranslators", "TabSheetTranslatorTranslator", "Tercüman Bilgileri", Sources::DSTranslators},
    {"JvPageControlTranslators", "TabSheetTranslatorNotaries", "Tercümanın Yeminli Olduğu Noterler",
     Sources::DSTranslatorsNotariesIntermediate},
    {"JvPageControlTranslators", "TabSheetTranslatorLanguage", "Tercümanın Bildiği Diller",
     Sources::DSTranslatorsLanguagePairsIntermediate},
    {"JvPageControlTranslators", "TabSheetTranslatorOrdersDetail", "Yaptığı Siparişler", Sources::DSTranslatorsOrderDetail},

    {"JvPageControlNotaries", "TabSheetNotariesNotaries", "Noterler", Sources::DSNotaries},
    {"JvPageControlNotaries", "TabSheetNotariesTranslatorsbyNotaries", "Notere Göre Tercümanlar",
     Sources::DSNotariesTranslatorsbyNotariesDetail},

    {"JvPageControlLanguagePairs", "TabSheetLanguagePairsLanguagePairs", "Dil Çiftleri", Sources::DSLanguagePairs},
    {"JvPageControlLanguagePairs", "TabSheetLanguagePairsTranslators", "Dillere Göre Tercümanlar",
     Sources::DSTranslatorByLanguageDetail},

    {"JvPageControlInvoice", "TabSheetInvoiceInvoice", "Fatura", Sources::DSInvoice},
    {"JvPageControlInvoice", "TabSheetInvoiceItems", "Fatura Kalemleri", Sources::DSInvoiceItemsSlave},
    {"JvPageControlInvoice", "TabSheetInvoiceTaxRates", "Vergi Oranları", Sources::DSInvoiceTaxSettings},
    {"JvPageControlInvoice", "TabSheetInvoiceCurrencies", "Para Birimleri", Sources::DSInvoiceCurrencies},
    {"JvPageControlInvoice", "TabSheetInvoiceBanks", "Banka Hesapları", Sources::DSInvoiceBanks},

    {"JvPageControlScheduleForTranslatorsAndPersonnel", "TabSheetSchedulesSchedulesForTranslators",
     "Tercüman Programı/Hatırlatıcıları"},
    {"JvPageControlScheduleForTranslatorsAndPersonnel", "TabSheetSchedulesSchedulesForPersonnel",
     "Personel Randevuları"},
    {"JvPageControlScheduleForTranslatorsAndPersonnel", "TabSheetSchedulesSchedulesForAnniversaries",
     "Yıldönümü Hatırlatıcıları"},
    {"JvPageControlForScheduleForTranslatorsPages", "TabSheetScheduleScheduleForTranslatorsDaily", "Günlük"},
    {"JvPageControlForScheduleForTranslatorsPages", "TabSheetScheduleScheduleForTranslatorsWeekly", "Haftalık"},
    {"JvPageControlForScheduleForTranslatorsPages", "TabSheetScheduleScheduleForTranslatorsMonthly", "Aylık"},
    {"JvPageControlForScheduleForPersonnelPages", "TabSheetScheduleScheduleForPersonnelDaily", "Günlük"},
    {"JvPageControlForScheduleForPersonnelPages", "TabSheetScheduleScheduleForPersonnelWeekly", "Haftalık"},
    {"JvPageControlForScheduleForPersonnelPages", "TabSheetScheduleScheduleForPersonnelMonthly", "Aylık"},
    {"JvPageControlForScheduleForAnniversariesPages", "TabSheetScheduleScheduleForAnniversariesDaily", "Günlük"},
    {"JvPageControlForScheduleForAnniversariesPages", "TabSheetScheduleScheduleForAnniversariesWeekly", "Haftalık"},
    {"JvPageControlForScheduleForAnniversariesPages", "TabSheetScheduleScheduleForAnniversariesMonthly", "Aylık"},

    {"JvPageControlAdmin", "TabSheetAdminUsers", "Kullanıcılar", Sources::DSUsers},
    {"JvPageControlAdmin", "TabSheetAdminUserLogs", "Kullanıcı İşlem Kayıtları", Sources::DSUSERLOGS},
};

QStringList gridSourcesIn(const QWidget* sheet)
{
    QStringList names;
    for (const DBGrid* g : sheet->findChildren<DBGrid*>())
        names << (g->dataSource() ? g->dataSource()->name() : QStringLiteral("<none>"));
    return names;
}

TEST_F(MainWindowTest, TabTreeHasEverySheetWithItsCaptionInOrder)
{
    // Counts, per page control name, how many of its sheets the table has listed so far; that
    // count is the tab index the next sheet must have.
    QHash<QString, int> position;
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.sheet);
        // Looked up by object name under the whole window, so a name that is missing or misspelled
        // stops the case here.
        auto* pc = frm->findChild<QTabWidget*>(QLatin1String(c.pageControl));
        ASSERT_NE(pc, nullptr);
        auto* sheet = frm->findChild<QWidget*>(QLatin1String(c.sheet));
        ASSERT_NE(sheet, nullptr);
        // Post-increment yields the index before counting: the third JvPageControlMain row,
        // TabSheetMainClients, expects index 2.
        const int index = position[QLatin1String(c.pageControl)]++;
        // indexOf gives -1 if the sheet is not a tab of that control, which no counter value can
        // match.
        EXPECT_EQ(pc->indexOf(sheet), index);
        EXPECT_EQ(pc->tabText(index), QString::fromUtf8(c.caption));
        if (c.grid) {
            // The names come from each grid's DataSource and are compared as text with the table's
            // SourceName.
            const QStringList grids = gridSourcesIn(sheet);
            // Uses contains rather than equality, since a sheet may hold several grids.
            EXPECT_TRUE(grids.contains(c.grid->toString())) << grids.join(u',').toStdString();
        }
    }
    // After the loop, each value is the number of rows for that control, so equal counts mean the
    // control has no sheet the table leaves out.
    for (auto it = position.cbegin(); it != position.cend(); ++it)
        EXPECT_EQ(frm->pageControl(it.key())->count(), it.value()) << it.key().toStdString() << ": no other sheets";
    // The table names 14 page controls, the window holds exactly 14 QTabWidgets, and
    // pageControls() reports the same number.
    EXPECT_EQ(position.size(), 14);
    EXPECT_EQ(frm->findChildren<QTabWidget*>().size(), 14);
    EXPECT_EQ(frm->pageControls().size(), 14);
}

TEST_F(MainWindowTest, EachMainSheetHoldsItsOwnPageControl)
{
    // Each main sheet, paired with the second-level page control it must contain.
    const std::pair<const char*, const char*> owners[] = {
        {"TabSheetMainWelcome", "JvPageControlWelcome"},
        {"TabSheetMainContract", "JvPageControlContracts"},
        {"TabSheetMainClients", "JvPageControlClients"},
        {"TabSheetMainOrders", "JvPageControlOrders"},
        {"TabSheetMainTranslators", "JvPageControlTranslators"},
        {"TabSheetMainNotary", "JvPageControlNotaries"},
        {"TabSheetMainLanguagePairs", "JvPageControlLanguagePairs"},
        {"TabSheetMainInvoicing", "JvPageControlInvoice"},
        {"TabSheetMainScheduleForTranslatorsandPersonnel", "JvPageControlScheduleForTranslatorsAndPersonnel"},
        {"TabSheetMainAdmin", "JvPageControlAdmin"},
    };
    // Checked for each of the ten main sheets, the calendar's among them.
    for (const auto& [sheet, pageControl] : owners) {
        QWidget* main = frm->sheet(QLatin1String(sheet));
        // innerPageControl must return the named control, and that control must also lie somewhere
        // inside the main sheet.
        EXPECT_EQ(frm->innerPageControl(main), frm->pageControl(QLatin1String(pageControl))) << sheet;
        EXPECT_TRUE(main->isAncestorOf(frm->pageControl(QLatin1String(pageControl)))) << sheet;
    }
    // The calendar's schedules each hold a third level with the three views.
    const std::pair<const char*, const char*> calendars[] = {
        {"TabSheetSchedulesSchedulesForTranslators", "Translators"},
        {"TabSheetSchedulesSchedulesForPersonnel", "Personnel"},
        {"TabSheetSchedulesSchedulesForAnniversaries", "Anniversaries"},
    };
    // Each schedule sheet must contain one widget per view, named by a prefix plus the kind; for
    // example, JvTFDaysFor followed by Translators gives JvTFDaysForTranslators.
    for (const auto& [sheet, kind] : calendars) {
        QWidget* s = frm->sheet(QLatin1String(sheet));
        // Only presence is checked: three views under each of the three schedule sheets, nine
        // widgets in all.
        for (const char* view : {"JvTFDaysFor", "JvTFWeeksFor", "JvTFMonthsFor"})
            EXPECT_NE(s->findChild<QWidget*>(QLatin1String(view) + QLatin1String(kind)), nullptr) << view << kind;
    }
}

// Sizes, fixed contents and enabled states of the window at start-up, checked in one pass.
TEST_F(MainWindowTest, WindowLayoutAndFixedContents)
{
    // Both checks run before show(), so they see the window as constructed; the main timer must
    // not be running yet either.
    EXPECT_TRUE(frm->StatusPanels[0]->text().isEmpty()) << "empty until the window is first shown";
    EXPECT_FALSE(frm->JvTimerMain->isActive());
    frm->show();
    // The sizes below only hold once the window is exposed and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("VOXA 2021 - Ultimate Edition"));
    EXPECT_EQ(frm->width(), 940);
    EXPECT_EQ(frm->height() - frm->menuBar()->height(), 680) << "the client area below the menu";
    EXPECT_EQ(frm->JvPanelMainTop->height(), 41);
    EXPECT_EQ(frm->JvPanelMainLeft->minimumWidth(), 100);
    // The left panel starts at 150 wide but may shrink to 100.
    EXPECT_EQ(frm->JvPanelMainLeft->width(), 150);
    EXPECT_EQ(frm->StatusPanels[0]->minimumWidth(), 220);
    EXPECT_EQ(frm->StatusPanels[1]->minimumWidth(), 50);

    // The settings sheet's five owner edits never take typing.
    for (QLineEdit* e : {frm->EditOwnerName, frm->EditEmailAddress, frm->EditPhoneNo, frm->EditFaxNo,
                         frm->EditStreetAddress})
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    // Only the start of the user log note is compared.
    EXPECT_TRUE(frm->findChild<QLabel*>(QStringLiteral("LabelUserLogs"))->text().startsWith(
        QStringLiteral("Bu sayfadaki kullanıcı işlem kayıtları sadece")));

    // Read-only sheets say so and take no input; identifier fields are disabled.
    QWidget* details = frm->sheet(QStringLiteral("TabSheetContractsOrderDetails"));
    EXPECT_EQ(details->toolTip(), QStringLiteral("Bu kart salt okunurdur!..."));
    // Every edit and memo on the read-only contract order details sheet, picked by object names
    // beginning with DBEdit or DBMemo, must be disabled.
    for (QWidget* w : details->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^DB(Edit|Memo)"))))
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Outside read-only sheets, identifier and computed fields are disabled, while ordinary ones
    // such as the contract's short name stay enabled.
    EXPECT_FALSE(frm->findChild<QWidget*>(QStringLiteral("DBEditORDER_ID"))->isEnabled());
    EXPECT_TRUE(frm->findChild<QWidget*>(QStringLiteral("DBEditCONT_SH_NAME"))->isEnabled());
    EXPECT_FALSE(frm->findChild<QWidget*>(QStringLiteral("DBEditORD_TOTAL_PRICE"))->isEnabled());
    // Only the presence of the browse button is checked.
    EXPECT_NE(frm->findChild<QWidget*>(QStringLiteral("btnGozAt")), nullptr);

    // Grids are read-only except those of the translators' notaries and languages and the notaries.
    for (const char* editable : {"DBGridTranslatorNotaries", "DBGridTranslatorLanguage", "DBGridNotariesNotaries",
                                 "DBGridNotaryMaster"})
        EXPECT_FALSE(frm->findChild<DBGrid*>(QLatin1String(editable))->isReadOnly()) << editable;
    EXPECT_TRUE(frm->findChild<DBGrid*>(QStringLiteral("DBGridOrdersOrders"))->isReadOnly());
}

// The main menu: where each action sits, its caption and short-cut.
struct MenuCase
{
    // Titles are matched against menu action texts one level at a time:
    // "Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları" descends three menus.
    const char* path; // menus from the menu bar, '|' between; "" for the bar itself
    // Name under which frm->action looks the action up.
    ActionName action;
    const char* caption;
    // An empty string gives an empty QKeySequence, so such actions must have no shortcut.
    const char* shortcut = "";
};

// The print action is the only entry placed directly on the bar; only it (Ctrl+P) and the about
// action (F1) carry shortcuts.
const MenuCase kMenu[] = {
    {"Dosya", Action::FileExitMain, "Çıkış"},
    {"Yonetim", Action::AC_Become_Admin, "Yönetici Ol"},
    {"Yonetim", Action::AC_Server_Pwd, "Sunucu Şifresi"},
    {"Yonetim", Action::AC_ConnectionWizard, "Bağlantı Sihirbazını Aç"},
    {"Yonetim", Action::AC_Users, "Kullanıcıları Görüntüle"},
    {"Yonetim", Action::AC_ChangeRegInfo, "Tescil Bilgilerini Değiştir"},
    {"Yonetim", Action::AC_Load_Invoice_Image, "Taranmış Fatura Görüntüsünü Yükle"},
    {"Yonetim", Action::AC_DesignInvoice, "Fatura Tasarımla"},
    {"Sihirbazlar", Action::AC_AddNewPageStandard, "Yeni Sayfa Standardı Ekleme Sihirbazı"},
    {"Sihirbazlar", Action::AC_AddNewAgreement, "Yeni Sözleşme Ekleme Sihirbazı"},
    {"Sihirbazlar|İhaleler", Action::AC_AddNewContract, "Yeni İhale Ekleme Sihirbazı"},
    {"Sihirbazlar|Müşteriler", Action::AC_AddNewClient, "Yeni Müşteri Ekleme Sihirbazı"},
    {"Sihirbazlar|Müşteriler", Action::AC_AddContactForTheClient, "Müşteriye Temas Kişisi Ekleme Sihirbazı"},
    {"Sihirbazlar|Siparişler", Action::AC_AddNewOrder, "Yeni Sipariş Ekleme Sihirbazı"},
    {"Sihirbazlar|Siparişler", Action::AC_AddTranslatorForTheOrder, "Siparişe Tercüman Ekleme Sihirbazı"},
    {"Sihirbazlar|Siparişler", Action::AC_AddFileToTheOrder, "Siparişe Dosya Ekleme Sihirbazı"},
    {"Sihirbazlar|Siparişler", Action::AC_AddNotaryToTheOrder, "Siparişe Noter Ekleme Sihirbazı"},
    {"Sihirbazlar|Siparişler", Action::AC_AddExtraCostToTheOrder, "Siparişe Ekstra Masraf Ekleme Sihirbazı"},
    {"Sihirbazlar|Tercümanlar", Action::AC_AddNewTranslator, "Yeni Tercüman Ekleme Sihirbazı"},
    {"Sihirbazlar|Tercümanlar", Action::AC_AddNotaryToTheTranslator, "Tercümana Noter Ekleme Sihirbazı"},
    {"Sihirbazlar|Tercümanlar", Action::AC_AddLanguagePairToTheTranslator, "Tercümana Dil Çifti Ekleme Sihirbazı"},
    {"Sihirbazlar", Action::AC_AddNewNotary, "Yeni Noter Ekleme Sihirbazı"},
    {"Sihirbazlar", Action::AC_AddNewLanguage, "Yeni Dil Ekleme Sihirbazı"},
    {"Sihirbazlar|Faturalar", Action::AC_AddNewInvoice, "Yeni Fatura Oluşturma Sihirbazı"},
    {"Sihirbazlar|Faturalar", Action::AC_AddInvoiceItemsToInvoice, "Faturaya Fatura Kalemi Ekleme Sihirbazı"},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", Action::AC_Taxes, "Vergi Oranları"},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", Action::AC_Currencies, "Para Birimleri"},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", Action::AC_BankAccounts, "Banka Hesapları"},
    {"Sihirbazlar|Faturalar", Action::AC_AddTaxRates, "Vergi Ekle"},
    {"Sihirbazlar|Faturalar", Action::AC_AddCurrency, "Para Birimi Ekle"},
    {"Sihirbazlar|Faturalar", Action::AC_AddBankAccount, "Banka Ekle"},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", Action::AC_AddApptToTranslator, "Tercüman İçin Randevu/Hatırlatıcı Ekle"},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", Action::AC_AddApptToPersonnel, "Personel İçin Randevu/Hatırlatıcı Ekle"},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", Action::AC_AddAnniversary, "Yıldönümü Doğum Günü Ekle"},
    {"", Action::AC_Print_Invoice, "Fatura Yazdır", "Ctrl+P"},
    {"Raporlar|İhaleler", Action::AC_Contract_Report, "İhaleler Raporu"},
    {"Raporlar|İhaleler", Action::AC_Contract_Order_Detail_Report, "İhalede Alınan Siparişlerin Ayrıntıları Raporu"},
    {"Raporlar|Müşteriler", Action::AC_Clients_Report, "Müşteriler Raporu"},
    {"Raporlar|Müşteriler", Action::AC_Client_Contacts_Detail_Report, "Müşteri Temas Kişileri Raporu"},
    {"Raporlar|Müşteriler", Action::AC_Client_Orders_Detail_Report, "Müşteri Siparişleri Raporu"},
    {"Raporlar|Siparişler", Action::AC_Orders_Report, "Siparişler Raporu"},
    {"Raporlar|Siparişler", Action::AC_Order_Details_Report, "Sipariş Ayrıntıları Raporu"},
    {"Raporlar|Tercümanlar", Action::AC_Translators_Report, "Tercümanlar Raporu"},
    {"Raporlar|Tercümanlar", Action::AC_Translator_Details_Report, "Tercüman Ayrıntıları Raporu"},
    {"Raporlar|Tercümanlar", Action::AC_Translator_Order_Details_Report, "Tercümanın Yaptığı Siparişler Raporu"},
    {"Raporlar|Noterler", Action::AC_Notaries_Report, "Noterler Raporu"},
    {"Raporlar|Dil Çiftleri", Action::AC_Language_Pairs_Report, "Dil Çiftleri Raporu"},
    {"Raporlar|Faturalar", Action::AC_Invoices_Report, "Faturalar Raporu"},
    {"Raporlar|Takvim - Randevular", Action::AC_Personnel_Appt_Report, "Personel Randevuları Raporu"},
    {"Raporlar|Takvim - Randevular", Action::AC_Translator_Appt_Report, "Tercüman Randevuları Raporu"},
    {"Raporlar|Takvim - Randevular", Action::AC_Anniversary_Appt_report, "Yıldönümü - Doğum Günü Hatırlatıcıları Raporu"},
    {"Raporlar|Kullanıcı Logları", Action::AC_User_Logs_Report, "Kullanıcı Logları Raporu"},
    {"Ara ve Bul", Action::AC_SearchForContract, "İhale Adı Ara"},
    {"Ara ve Bul", Action::AC_SearchForClient, "Müşteri Adı Ara"},
    {"Ara ve Bul", Action::AC_SearchForContactPerson, "Müşteri Temas Kişisi Adı Ara"},
    {"Ara ve Bul", Action::AC_SearchForFileInTheOrders, "Siparişler İçerisinde Dosya Ara (Seçerek)"},
    {"Yardım", Action::AC_About, "Hakkında", "F1"},
};

// The actions of the menu (or the bar) at a path of menu titles.
QList<QAction*> actionsAt(QMenuBar* bar, const QString& path)
{
    // Starts from the bar's own actions; an empty path returns them as they are.
    QList<QAction*> actions = bar->actions();
    if (path.isEmpty())
        return actions;
    for (const QString& title : path.split(u'|')) {
        QMenu* next = nullptr;
        // Only actions that open a submenu and whose text equals the title are followed; if two
        // match, the last one wins.
        for (QAction* a : actions) {
            if (a->menu() && a->text() == title)
                next = a->menu();
        }
        // A title that is not found returns an empty list, so the caller's contains() check fails
        // instead of crashing.
        if (!next)
            return {};
        actions = next->actions();
    }
    // After the last title, actions holds the items of the innermost menu, submenus included.
    return actions;
}

TEST_F(MainWindowTest, MenuCarriesEveryActionWithCaptionAndShortcut)
{
    // One pass per table row; SCOPED_TRACE names the action in any failure.
    for (const MenuCase& c : kMenu) {
        SCOPED_TRACE(c.action.name());
        QAction* a = frm->action(c.action);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
        // Comparing with the parsed sequence covers both a set shortcut and the absence of one.
        EXPECT_EQ(a->shortcut(), QKeySequence(QLatin1String(c.shortcut)));
        // The action object itself must be among the actions at the path, not just an action with
        // the same caption.
        EXPECT_TRUE(actionsAt(frm->menuBar(), QString::fromUtf8(c.path)).contains(a)) << c.path;
        // Every listed action must be both visible and enabled in the window as the fixture builds
        // it.
        EXPECT_TRUE(a->isVisible() && a->isEnabled());
    }
    // The menus in their order on the bar.
    QStringList bar;
    // The bar's actions include the print action between the menus, so its caption appears in this
    // list as well.
    for (QAction* a : frm->menuBar()->actions())
        bar << a->text();
    const QStringList menus = {QStringLiteral("Dosya"),    QStringLiteral("Yonetim"),   QStringLiteral("Sihirbazlar"),
                               QStringLiteral("Fatura Yazdır"), QStringLiteral("Raporlar"), QStringLiteral("Ara ve Bul"),
                               QStringLiteral("Yardım")};
    // Order matters: the list is compared element by element with the bar's texts.
    EXPECT_EQ(bar, menus);
    // Two actions sit in no menu.
    EXPECT_EQ(frm->action(Action::AC_File_Browse)->text(), QStringLiteral("&Göz At"));
    EXPECT_EQ(frm->action(Action::AC_SearchForTranslator)->text(), QStringLiteral("Tercüman Adı Ara"));
    // The exit action's tooltip and status-bar tip are checked as well.
    EXPECT_EQ(frm->action(Action::FileExitMain)->toolTip(), QStringLiteral("Çıkış"));
    EXPECT_EQ(frm->action(Action::FileExitMain)->statusTip(), QStringLiteral("Uygulamadan çıkar"));
}

} // namespace
