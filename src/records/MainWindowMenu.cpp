// The main menu and its actions, from one table, and the actions that are
// the main window's own: exit, about, the administrative dialogs and the
// appointment launchers.

#include "records/TfrmMain.h"

#include "access/AdminMode.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/Shell.h"
#include "records/PageControl.h"
#include "records/TfrmAboutVOXA.h"
#include "settings/TfrmRegInfoWizard.h"
#include "widgets/WidgetErrors.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using Handler = void (TfrmMain::*)();

// One action of the menu. `menu` is the path of menus it sits in, separated
// by '|'; an empty path puts it on the menu bar itself, none (nullptr) in no menu.
struct ActionDef
{
    const char* menu;
    const char* name;
    const char* caption;
    const char* shortcut;
    Handler handler;
};

const ActionDef kActions[] = {
    {"Dosya", "FileExitMain", "Çıkış", nullptr, &TfrmMain::FileExitMainExecute},

    {"Yonetim", "AC_Become_Admin", "Yönetici Ol", nullptr, &TfrmMain::AC_Become_AdminExecute},
    {"Yonetim", "AC_Server_Pwd", "Sunucu Şifresi", nullptr, &TfrmMain::AC_Server_PwdExecute},
    {"Yonetim", "AC_ConnectionWizard", "Bağlantı Sihirbazını Aç", nullptr, &TfrmMain::AC_ConnectionWizardExecute},
    {"Yonetim", "AC_Users", "Kullanıcıları Görüntüle", nullptr, &TfrmMain::AC_UsersExecute},
    {"Yonetim", "AC_ChangeRegInfo", "Tescil Bilgilerini Değiştir", nullptr, &TfrmMain::AC_ChangeRegInfoExecute},
    {"Yonetim", "AC_Load_Invoice_Image", "Taranmış Fatura Görüntüsünü Yükle", nullptr,
     &TfrmMain::AC_Load_Invoice_ImageExecute},
    {"Yonetim", "AC_DesignInvoice", "Fatura Tasarımla", nullptr, &TfrmMain::AC_DesignInvoiceExecute},

    {"Sihirbazlar", "AC_AddNewPageStandard", "Yeni Sayfa Standardı Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewPageStandardExecute},
    {"Sihirbazlar", "AC_AddNewAgreement", "Yeni Sözleşme Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewAgreementExecute},
    {"Sihirbazlar|İhaleler", "AC_AddNewContract", "Yeni İhale Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewContractExecute},
    {"Sihirbazlar|Müşteriler", "AC_AddNewClient", "Yeni Müşteri Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewClientExecute},
    {"Sihirbazlar|Müşteriler", "AC_AddContactForTheClient", "Müşteriye Temas Kişisi Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddContactForTheClientExecute},
    {"Sihirbazlar|Siparişler", "AC_AddNewOrder", "Yeni Sipariş Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewOrderExecute},
    {"Sihirbazlar|Siparişler", "AC_AddTranslatorForTheOrder", "Siparişe Tercüman Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddTranslatorForTheOrderExecute},
    {"Sihirbazlar|Siparişler", "AC_AddFileToTheOrder", "Siparişe Dosya Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddFileToTheOrderExecute},
    {"Sihirbazlar|Siparişler", "AC_AddNotaryToTheOrder", "Siparişe Noter Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNotaryToTheOrderExecute},
    {"Sihirbazlar|Siparişler", "AC_AddExtraCostToTheOrder", "Siparişe Ekstra Masraf Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddExtraCostToTheOrderExecute},
    {"Sihirbazlar|Tercümanlar", "AC_AddNewTranslator", "Yeni Tercüman Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewTranslatorExecute},
    {"Sihirbazlar|Tercümanlar", "AC_AddNotaryToTheTranslator", "Tercümana Noter Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNotaryToTheTranslatorExecute},
    {"Sihirbazlar|Tercümanlar", "AC_AddLanguagePairToTheTranslator", "Tercümana Dil Çifti Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddLanguagePairToTheTranslatorExecute},
    {"Sihirbazlar", "AC_AddNewNotary", "Yeni Noter Ekleme Sihirbazı", nullptr, &TfrmMain::AC_AddNewNotaryExecute},
    {"Sihirbazlar", "AC_AddNewLanguage", "Yeni Dil Ekleme Sihirbazı", nullptr, &TfrmMain::AC_AddNewLanguageExecute},
    {"Sihirbazlar|Faturalar", "AC_AddNewInvoice", "Yeni Fatura Oluşturma Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewInvoiceExecute},
    {"Sihirbazlar|Faturalar", "AC_AddInvoiceItemsToInvoice", "Faturaya Fatura Kalemi Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddInvoiceItemsToInvoiceExecute},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", "AC_Taxes", "Vergi Oranları", nullptr,
     &TfrmMain::AC_TaxesExecute},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", "AC_Currencies", "Para Birimleri", nullptr,
     &TfrmMain::AC_CurrenciesExecute},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", "AC_BankAccounts", "Banka Hesapları", nullptr,
     &TfrmMain::AC_BankAccountsExecute},
    {"Sihirbazlar|Faturalar", "AC_AddTaxRates", "Vergi Ekle", nullptr, &TfrmMain::AC_AddTaxRatesExecute},
    {"Sihirbazlar|Faturalar", "AC_AddCurrency", "Para Birimi Ekle", nullptr, &TfrmMain::AC_AddCurrencyExecute},
    {"Sihirbazlar|Faturalar", "AC_AddBankAccount", "Banka Ekle", nullptr, &TfrmMain::AC_AddBankAccountExecute},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", "AC_AddApptToTranslator", "Tercüman İçin Randevu/Hatırlatıcı Ekle",
     nullptr, &TfrmMain::AC_AddApptToTranslatorExecute},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", "AC_AddApptToPersonnel", "Personel İçin Randevu/Hatırlatıcı Ekle",
     nullptr, &TfrmMain::AC_AddApptToPersonnelExecute},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", "AC_AddAnniversary", "Yıldönümü Doğum Günü Ekle", nullptr,
     &TfrmMain::AC_AddAnniversaryExecute},

    {"", "AC_Print_Invoice", "Fatura Yazdır", "Ctrl+P", &TfrmMain::AC_Print_InvoiceExecute},

    {"Raporlar|İhaleler", "AC_Contract_Report", "İhaleler Raporu", nullptr, &TfrmMain::AC_Contract_ReportExecute},
    {"Raporlar|İhaleler", "AC_Contract_Order_Detail_Report", "İhalede Alınan Siparişlerin Ayrıntıları Raporu",
     nullptr, &TfrmMain::AC_Contract_Order_Detail_ReportExecute},
    {"Raporlar|Müşteriler", "AC_Clients_Report", "Müşteriler Raporu", nullptr, &TfrmMain::AC_Clients_ReportExecute},
    {"Raporlar|Müşteriler", "AC_Client_Contacts_Detail_Report", "Müşteri Temas Kişileri Raporu", nullptr,
     &TfrmMain::AC_Client_Contacts_Detail_ReportExecute},
    {"Raporlar|Müşteriler", "AC_Client_Orders_Detail_Report", "Müşteri Siparişleri Raporu", nullptr,
     &TfrmMain::AC_Client_Orders_Detail_ReportExecute},
    {"Raporlar|Siparişler", "AC_Orders_Report", "Siparişler Raporu", nullptr, &TfrmMain::AC_Orders_ReportExecute},
    {"Raporlar|Siparişler", "AC_Order_Details_Report", "Sipariş Ayrıntıları Raporu", nullptr,
     &TfrmMain::AC_Order_Details_ReportExecute},
    {"Raporlar|Tercümanlar", "AC_Translators_Report", "Tercümanlar Raporu", nullptr,
     &TfrmMain::AC_Translators_ReportExecute},
    {"Raporlar|Tercümanlar", "AC_Translator_Details_Report", "Tercüman Ayrıntıları Raporu", nullptr,
     &TfrmMain::AC_Translator_Details_ReportExecute},
    {"Raporlar|Tercümanlar", "AC_Translator_Order_Details_Report", "Tercümanın Yaptığı Siparişler Raporu", nullptr,
     &TfrmMain::AC_Translator_Order_Details_ReportExecute},
    {"Raporlar|Noterler", "AC_Notaries_Report", "Noterler Raporu", nullptr, &TfrmMain::AC_Notaries_ReportExecute},
    {"Raporlar|Dil Çiftleri", "AC_Language_Pairs_Report", "Dil Çiftleri Raporu", nullptr,
     &TfrmMain::AC_Language_Pairs_ReportExecute},
    {"Raporlar|Faturalar", "AC_Invoices_Report", "Faturalar Raporu", nullptr, &TfrmMain::AC_Invoices_ReportExecute},
    {"Raporlar|Takvim - Randevular", "AC_Personnel_Appt_Report", "Personel Randevuları Raporu", nullptr,
     &TfrmMain::AC_Personnel_Appt_ReportExecute},
    {"Raporlar|Takvim - Randevular", "AC_Translator_Appt_Report", "Tercüman Randevuları Raporu", nullptr,
     &TfrmMain::AC_Translator_Appt_ReportExecute},
    {"Raporlar|Takvim - Randevular", "AC_Anniversary_Appt_report", "Yıldönümü - Doğum Günü Hatırlatıcıları Raporu",
     nullptr, &TfrmMain::AC_Anniversary_Appt_reportExecute},
    {"Raporlar|Kullanıcı Logları", "AC_User_Logs_Report", "Kullanıcı Logları Raporu", nullptr,
     &TfrmMain::AC_User_Logs_ReportExecute},

    {"Ara ve Bul", "AC_SearchForContract", "İhale Adı Ara", nullptr, &TfrmMain::AC_SearchForContractExecute},
    {"Ara ve Bul", "AC_SearchForClient", "Müşteri Adı Ara", nullptr, &TfrmMain::AC_SearchForClientExecute},
    {"Ara ve Bul", "AC_SearchForContactPerson", "Müşteri Temas Kişisi Adı Ara", nullptr,
     &TfrmMain::AC_SearchForContactPersonExecute},
    {"Ara ve Bul", "AC_SearchForFileInTheOrders", "Siparişler İçerisinde Dosya Ara (Seçerek)", nullptr,
     &TfrmMain::AC_SearchForFileInTheOrdersExecute},

    {"Yardım", "AC_About", "Hakkında", "F1", &TfrmMain::AC_AboutExecute},

    {nullptr, "AC_File_Browse", "&Göz At", nullptr, &TfrmMain::AC_File_BrowseExecute},
    {nullptr, "AC_SearchForTranslator", "Tercüman Adı Ara", nullptr, &TfrmMain::AC_SearchForTranslatorExecute},
};

} // namespace

void TfrmMain::buildMenu()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("JvMainMenuMain"));
    setMenuBar(bar);

    // Menus by their path, created in the order the table first names them.
    QHash<QString, QMenu*> menus;
    auto menuAt = [&](const QString& path) {
        QMenu* found = menus.value(path);
        if (found)
            return found;
        const int cut = path.lastIndexOf(QLatin1Char('|'));
        const QString title = path.mid(cut + 1);
        QMenu* menu = cut < 0 ? bar->addMenu(title) : menus.value(path.left(cut))->addMenu(title);
        menus.insert(path, menu);
        return menu;
    };
    auto ensurePath = [&](const QString& path) {
        const QStringList parts = path.split(QLatin1Char('|'));
        for (int i = 1; i <= parts.size(); ++i)
            menuAt(parts.mid(0, i).join(QLatin1Char('|')));
        return menus.value(path);
    };

    for (const ActionDef& def : kActions) {
        auto* a = new QAction(QString::fromUtf8(def.caption), this);
        a->setObjectName(QLatin1String(def.name));
        if (def.shortcut)
            a->setShortcut(QKeySequence(QLatin1String(def.shortcut)));
        const Handler handler = def.handler;
        connect(a, &QAction::triggered, this, [this, handler] { WidgetErrors::guarded([&] { (this->*handler)(); }); });
        addAction(a); // the short-cut works anywhere in the window
        actions_.insert(a->objectName(), a);
        if (!def.menu)
            continue;
        if (*def.menu == '\0')
            bar->addAction(a);
        else
            ensurePath(QString::fromUtf8(def.menu))->addAction(a);
    }

    QAction* exit = action(QStringLiteral("FileExitMain"));
    exit->setToolTip(QStringLiteral("Çıkış"));
    exit->setStatusTip(QStringLiteral("Uygulamadan çıkar"));
}

// ---------------------------------------------------------------- actions of the window

void TfrmMain::FileExitMainExecute()
{
    close();
}

void TfrmMain::AC_AboutExecute()
{
    TfrmAboutVOXA box(this);
    box.FormShow();
    Ui::exec(box);
}

void TfrmMain::AC_Become_AdminExecute()
{
    // Administrator mode passes every change back through AdministratorModeChanged.
    AdminMode(shell_).AC_Become_AdminExecute();
}

void TfrmMain::AC_Server_PwdExecute()
{
    shell_.AC_Server_PwdExecute();
}

void TfrmMain::AC_ConnectionWizardExecute()
{
    shell_.AC_ConnectionWizardExecute();
}

void TfrmMain::AC_UsersExecute()
{
    shell_.AC_UsersExecute();
}

void TfrmMain::AC_ChangeRegInfoExecute()
{
    ::AC_ChangeRegInfoExecute(shell_);
}

void TfrmMain::AC_AddApptToTranslatorExecute()
{
    selectSheets({TabSheetMainScheduleForTranslatorsandPersonnel, TabSheetSchedulesSchedulesForTranslators,
                  TabSheetScheduleScheduleForTranslatorsDaily});
    JvPageControlMainChange(JvPageControlMain);
    Ui::message(this, K::Caption, K::PickAppointmentDate, Ui::Icon::Information);
}

void TfrmMain::AC_AddApptToPersonnelExecute()
{
    selectSheets({TabSheetMainScheduleForTranslatorsandPersonnel, TabSheetSchedulesSchedulesForPersonnel,
                  TabSheetScheduleScheduleForPersonnelDaily});
    JvPageControlMainChange(JvPageControlMain);
    Ui::message(this, K::Caption, K::PickAppointmentDate, Ui::Icon::Information);
}

void TfrmMain::AC_AddAnniversaryExecute()
{
    selectSheets({TabSheetMainScheduleForTranslatorsandPersonnel, TabSheetSchedulesSchedulesForAnniversaries,
                  TabSheetScheduleScheduleForAnniversariesDaily});
    JvPageControlMainChange(JvPageControlMain);
    Ui::message(this, K::Caption, K::PickAppointmentDate, Ui::Icon::Information);
}
