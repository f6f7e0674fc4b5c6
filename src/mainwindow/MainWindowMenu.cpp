// The main menu and its actions, from one table, and the actions that are
// the main window's own: exit, about, the administrative dialogs and the
// appointment launchers.

#include "mainwindow/TfrmMain.h"

#include "access/ConnectionSteps.h"
#include "access/LoginSteps.h"
#include "access/users/AdminMode.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "mainwindow/PageControl.h"
#include "mainwindow/TfrmAboutVOXA.h"
#include "settings/wizard/TfrmRegInfoWizard.h"
#include "shell/ShellContext.h"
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
    ActionName name;
    const char* caption;
    const char* shortcut;
    Handler handler;
};

const ActionDef kActions[] = {
    {"Dosya", Action::FileExitMain, "Çıkış", nullptr, &TfrmMain::FileExitMainExecute},

    {"Yonetim", Action::AC_Become_Admin, "Yönetici Ol", nullptr, &TfrmMain::AC_Become_AdminExecute},
    {"Yonetim", Action::AC_Server_Pwd, "Sunucu Şifresi", nullptr, &TfrmMain::AC_Server_PwdExecute},
    {"Yonetim", Action::AC_ConnectionWizard, "Bağlantı Sihirbazını Aç", nullptr, &TfrmMain::AC_ConnectionWizardExecute},
    {"Yonetim", Action::AC_Users, "Kullanıcıları Görüntüle", nullptr, &TfrmMain::AC_UsersExecute},
    {"Yonetim", Action::AC_ChangeRegInfo, "Tescil Bilgilerini Değiştir", nullptr, &TfrmMain::AC_ChangeRegInfoExecute},
    {"Yonetim", Action::AC_Load_Invoice_Image, "Taranmış Fatura Görüntüsünü Yükle", nullptr,
     &TfrmMain::AC_Load_Invoice_ImageExecute},
    {"Yonetim", Action::AC_DesignInvoice, "Fatura Tasarımla", nullptr, &TfrmMain::AC_DesignInvoiceExecute},

    {"Sihirbazlar", Action::AC_AddNewPageStandard, "Yeni Sayfa Standardı Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewPageStandardExecute},
    {"Sihirbazlar", Action::AC_AddNewAgreement, "Yeni Sözleşme Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewAgreementExecute},
    {"Sihirbazlar|İhaleler", Action::AC_AddNewContract, "Yeni İhale Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewContractExecute},
    {"Sihirbazlar|Müşteriler", Action::AC_AddNewClient, "Yeni Müşteri Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewClientExecute},
    {"Sihirbazlar|Müşteriler", Action::AC_AddContactForTheClient, "Müşteriye Temas Kişisi Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddContactForTheClientExecute},
    {"Sihirbazlar|Siparişler", Action::AC_AddNewOrder, "Yeni Sipariş Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewOrderExecute},
    {"Sihirbazlar|Siparişler", Action::AC_AddTranslatorForTheOrder, "Siparişe Tercüman Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddTranslatorForTheOrderExecute},
    {"Sihirbazlar|Siparişler", Action::AC_AddFileToTheOrder, "Siparişe Dosya Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddFileToTheOrderExecute},
    {"Sihirbazlar|Siparişler", Action::AC_AddNotaryToTheOrder, "Siparişe Noter Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNotaryToTheOrderExecute},
    {"Sihirbazlar|Siparişler", Action::AC_AddExtraCostToTheOrder, "Siparişe Ekstra Masraf Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddExtraCostToTheOrderExecute},
    {"Sihirbazlar|Tercümanlar", Action::AC_AddNewTranslator, "Yeni Tercüman Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewTranslatorExecute},
    {"Sihirbazlar|Tercümanlar", Action::AC_AddNotaryToTheTranslator, "Tercümana Noter Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddNotaryToTheTranslatorExecute},
    {"Sihirbazlar|Tercümanlar", Action::AC_AddLanguagePairToTheTranslator, "Tercümana Dil Çifti Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddLanguagePairToTheTranslatorExecute},
    {"Sihirbazlar", Action::AC_AddNewNotary, "Yeni Noter Ekleme Sihirbazı", nullptr, &TfrmMain::AC_AddNewNotaryExecute},
    {"Sihirbazlar", Action::AC_AddNewLanguage, "Yeni Dil Ekleme Sihirbazı", nullptr, &TfrmMain::AC_AddNewLanguageExecute},
    {"Sihirbazlar|Faturalar", Action::AC_AddNewInvoice, "Yeni Fatura Oluşturma Sihirbazı", nullptr,
     &TfrmMain::AC_AddNewInvoiceExecute},
    {"Sihirbazlar|Faturalar", Action::AC_AddInvoiceItemsToInvoice, "Faturaya Fatura Kalemi Ekleme Sihirbazı", nullptr,
     &TfrmMain::AC_AddInvoiceItemsToInvoiceExecute},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", Action::AC_Taxes, "Vergi Oranları", nullptr,
     &TfrmMain::AC_TaxesExecute},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", Action::AC_Currencies, "Para Birimleri", nullptr,
     &TfrmMain::AC_CurrenciesExecute},
    {"Sihirbazlar|Faturalar|Fatura Parametreleri/Ayarları", Action::AC_BankAccounts, "Banka Hesapları", nullptr,
     &TfrmMain::AC_BankAccountsExecute},
    {"Sihirbazlar|Faturalar", Action::AC_AddTaxRates, "Vergi Ekle", nullptr, &TfrmMain::AC_AddTaxRatesExecute},
    {"Sihirbazlar|Faturalar", Action::AC_AddCurrency, "Para Birimi Ekle", nullptr, &TfrmMain::AC_AddCurrencyExecute},
    {"Sihirbazlar|Faturalar", Action::AC_AddBankAccount, "Banka Ekle", nullptr, &TfrmMain::AC_AddBankAccountExecute},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", Action::AC_AddApptToTranslator, "Tercüman İçin Randevu/Hatırlatıcı Ekle",
     nullptr, &TfrmMain::AC_AddApptToTranslatorExecute},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", Action::AC_AddApptToPersonnel, "Personel İçin Randevu/Hatırlatıcı Ekle",
     nullptr, &TfrmMain::AC_AddApptToPersonnelExecute},
    {"Sihirbazlar|Randevular / Hatırlatıcılar", Action::AC_AddAnniversary, "Yıldönümü Doğum Günü Ekle", nullptr,
     &TfrmMain::AC_AddAnniversaryExecute},

    {"", Action::AC_Print_Invoice, "Fatura Yazdır", "Ctrl+P", &TfrmMain::AC_Print_InvoiceExecute},

    {"Raporlar|İhaleler", Action::AC_Contract_Report, "İhaleler Raporu", nullptr, &TfrmMain::AC_Contract_ReportExecute},
    {"Raporlar|İhaleler", Action::AC_Contract_Order_Detail_Report, "İhalede Alınan Siparişlerin Ayrıntıları Raporu",
     nullptr, &TfrmMain::AC_Contract_Order_Detail_ReportExecute},
    {"Raporlar|Müşteriler", Action::AC_Clients_Report, "Müşteriler Raporu", nullptr, &TfrmMain::AC_Clients_ReportExecute},
    {"Raporlar|Müşteriler", Action::AC_Client_Contacts_Detail_Report, "Müşteri Temas Kişileri Raporu", nullptr,
     &TfrmMain::AC_Client_Contacts_Detail_ReportExecute},
    {"Raporlar|Müşteriler", Action::AC_Client_Orders_Detail_Report, "Müşteri Siparişleri Raporu", nullptr,
     &TfrmMain::AC_Client_Orders_Detail_ReportExecute},
    {"Raporlar|Siparişler", Action::AC_Orders_Report, "Siparişler Raporu", nullptr, &TfrmMain::AC_Orders_ReportExecute},
    {"Raporlar|Siparişler", Action::AC_Order_Details_Report, "Sipariş Ayrıntıları Raporu", nullptr,
     &TfrmMain::AC_Order_Details_ReportExecute},
    {"Raporlar|Tercümanlar", Action::AC_Translators_Report, "Tercümanlar Raporu", nullptr,
     &TfrmMain::AC_Translators_ReportExecute},
    {"Raporlar|Tercümanlar", Action::AC_Translator_Details_Report, "Tercüman Ayrıntıları Raporu", nullptr,
     &TfrmMain::AC_Translator_Details_ReportExecute},
    {"Raporlar|Tercümanlar", Action::AC_Translator_Order_Details_Report, "Tercümanın Yaptığı Siparişler Raporu", nullptr,
     &TfrmMain::AC_Translator_Order_Details_ReportExecute},
    {"Raporlar|Noterler", Action::AC_Notaries_Report, "Noterler Raporu", nullptr, &TfrmMain::AC_Notaries_ReportExecute},
    {"Raporlar|Dil Çiftleri", Action::AC_Language_Pairs_Report, "Dil Çiftleri Raporu", nullptr,
     &TfrmMain::AC_Language_Pairs_ReportExecute},
    {"Raporlar|Faturalar", Action::AC_Invoices_Report, "Faturalar Raporu", nullptr, &TfrmMain::AC_Invoices_ReportExecute},
    {"Raporlar|Takvim - Randevular", Action::AC_Personnel_Appt_Report, "Personel Randevuları Raporu", nullptr,
     &TfrmMain::AC_Personnel_Appt_ReportExecute},
    {"Raporlar|Takvim - Randevular", Action::AC_Translator_Appt_Report, "Tercüman Randevuları Raporu", nullptr,
     &TfrmMain::AC_Translator_Appt_ReportExecute},
    {"Raporlar|Takvim - Randevular", Action::AC_Anniversary_Appt_report, "Yıldönümü - Doğum Günü Hatırlatıcıları Raporu",
     nullptr, &TfrmMain::AC_Anniversary_Appt_reportExecute},
    {"Raporlar|Kullanıcı Logları", Action::AC_User_Logs_Report, "Kullanıcı Logları Raporu", nullptr,
     &TfrmMain::AC_User_Logs_ReportExecute},

    {"Ara ve Bul", Action::AC_SearchForContract, "İhale Adı Ara", nullptr, &TfrmMain::AC_SearchForContractExecute},
    {"Ara ve Bul", Action::AC_SearchForClient, "Müşteri Adı Ara", nullptr, &TfrmMain::AC_SearchForClientExecute},
    {"Ara ve Bul", Action::AC_SearchForContactPerson, "Müşteri Temas Kişisi Adı Ara", nullptr,
     &TfrmMain::AC_SearchForContactPersonExecute},
    {"Ara ve Bul", Action::AC_SearchForFileInTheOrders, "Siparişler İçerisinde Dosya Ara (Seçerek)", nullptr,
     &TfrmMain::AC_SearchForFileInTheOrdersExecute},

    {"Yardım", Action::AC_About, "Hakkında", "F1", &TfrmMain::AC_AboutExecute},

    {nullptr, Action::AC_File_Browse, "&Göz At", nullptr, &TfrmMain::AC_File_BrowseExecute},
    {nullptr, Action::AC_SearchForTranslator, "Tercüman Adı Ara", nullptr, &TfrmMain::AC_SearchForTranslatorExecute},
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
        a->setObjectName(def.name.toString());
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

    QAction* exit = action(Action::FileExitMain);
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
    AdminMode(shell_, login_, window_).AC_Become_AdminExecute();
}

void TfrmMain::AC_Server_PwdExecute()
{
    connection_.AC_Server_PwdExecute();
}

void TfrmMain::AC_ConnectionWizardExecute()
{
    connection_.AC_ConnectionWizardExecute();
}

void TfrmMain::AC_UsersExecute()
{
    login_.AC_UsersExecute();
}

void TfrmMain::AC_ChangeRegInfoExecute()
{
    ::AC_ChangeRegInfoExecute(shell_, login_, window_);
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
