// The sheets of the tab tree that are built by hand: the welcome text, the
// company data, the notaries and language pairs with their translators, and
// the administration sheets (users and the activity log).

#include "mainwindow/TfrmMain.h"

#include "db/TVOXA_DM.h"
#include "mainwindow/GridCaption.h"
#include "mainwindow/PageControl.h"
#include "mainwindow/TabSheets.h"
#include "shell/ShellContext.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/FormBuilder.h"
#include "widgets/WidgetErrors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

} // namespace

void TfrmMain::buildWelcomeSheets()
{
    auto* layout = new QVBoxLayout(TabSheetWelcomeWelcome);
    JvMemoWelcome = new QPlainTextEdit(TabSheetWelcomeWelcome);
    JvMemoWelcome->setObjectName(QStringLiteral("JvMemoWelcome"));
    JvMemoWelcome2 = new QPlainTextEdit(TabSheetWelcomeWelcome);
    JvMemoWelcome2->setObjectName(QStringLiteral("JvMemoWelcome2"));
    for (QPlainTextEdit* memo : {JvMemoWelcome, JvMemoWelcome2}) {
        memo->setReadOnly(true);
        memo->setFrameShape(QFrame::NoFrame);
        memo->viewport()->setAutoFillBackground(false);
    }
    JvMemoWelcome->setPlainText(QStringLiteral(
        "VOXA 2021 - Ultimate Edition'a hoşgeldiniz!\n\nTercüme büronuzun müşterileri, ihaleleri, siparişleri, "
        "tercümanları, noterleri, faturaları ve takvimi tek bir yerde."));
    QFont big = JvMemoWelcome->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    JvMemoWelcome->setFont(big);
    QPalette red = JvMemoWelcome->palette();
    red.setColor(QPalette::Text, Qt::red);
    JvMemoWelcome->setPalette(red);
    JvMemoWelcome->setMaximumHeight(140);
    layout->addWidget(JvMemoWelcome);
    layout->addWidget(JvMemoWelcome2, 1);

    // The office's company data; the sheet is shown in administrator mode only.
    TabSheetWelcomeSettings = addSheet(JvPageControlWelcome, QStringLiteral("TabSheetWelcomeSettings"),
                                       QStringLiteral("Ayarlarınız"));
    auto* form = new QFormLayout(TabSheetWelcomeSettings);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    struct OwnerEdit
    {
        QLineEdit*& edit;
        const char* name;
        const char* label;
    };
    for (const OwnerEdit& e : {OwnerEdit{EditOwnerName, "EditOwnerName", "Sahibinin Adı (Şirket)"},
                               OwnerEdit{EditEmailAddress, "EditEmailAddress", "Email Adresi"},
                               OwnerEdit{EditPhoneNo, "EditPhoneNo", "Telefon No"},
                               OwnerEdit{EditFaxNo, "EditFaxNo", "Fax No"},
                               OwnerEdit{EditStreetAddress, "EditStreetAddress", "Adres"}}) {
        e.edit = new QLineEdit(TabSheetWelcomeSettings);
        e.edit->setObjectName(S(e.name));
        e.edit->setEnabled(false);
        form->addRow(S(e.label), e.edit);
    }
    HideTabSheet(TabSheetWelcomeSettings);
}

void TfrmMain::buildSpecialSheets()
{
    // Notaries, the translators sworn before the current one, and that translator's languages.
    QWidget* byNotary = addSheet(JvPageControlNotaries, QStringLiteral("TabSheetNotariesTranslatorsbyNotaries"),
                                 QStringLiteral("Notere Göre Tercümanlar"));
    auto* row = new QHBoxLayout(byNotary);
    struct Column
    {
        const char* name;
        const char* label;
        SourceName source;
        bool readOnly;
    };
    for (const Column& c : {Column{"DBGridNotaryMaster", "Noterin Adı", Sources::DSNotaries, false},
                            Column{"DBGridNotaryTranslatorDetail", "Tercümanın Adı",
                                   Sources::DSNotariesTranslatorsbyNotariesDetail, true},
                            Column{"DBGridNotaryTranslatorLanguages", "Bildiği Diller",
                                   Sources::DSTranslatorsLanguagePairsIntermediateforNotaries, true}}) {
        auto* v = new QVBoxLayout;
        v->addWidget(gridCaption(S(c.label), byNotary));
        v->addWidget(addGrid(byNotary, S(c.name), c.source, c.readOnly), 1);
        row->addLayout(v, 1);
    }

    // Language pairs and the translators who know the current one.
    QWidget* byLanguage = addSheet(JvPageControlLanguagePairs, QStringLiteral("TabSheetLanguagePairsTranslators"),
                                   QStringLiteral("Dillere Göre Tercümanlar"));
    auto* v = new QVBoxLayout(byLanguage);
    v->addWidget(gridCaption(QStringLiteral("Dil Çifti"), byLanguage));
    DBGridLanguagePairMaster = addGrid(byLanguage, QStringLiteral("DBGridLanguagePairMaster"),
                                       Sources::DSLanguagePairs);
    DBGridLanguagePairMaster->setToolTip(
        QStringLiteral("Aşağıda ilgili tercümanları göstermek üzere buradaki dillere tııklayınız!..."));
    v->addWidget(DBGridLanguagePairMaster, 1);
    v->addWidget(gridCaption(QStringLiteral("Tercüman"), byLanguage));
    DBGridanguageTranslatorDetail = addGrid(byLanguage, QStringLiteral("DBGridanguageTranslatorDetail"),
                                            Sources::DSTranslatorByLanguageDetail);
    v->addWidget(DBGridanguageTranslatorDetail, 1);
    connect(DBGridanguageTranslatorDetail, &DBGrid::cellClicked, this,
            [this](int column) { WidgetErrors::guarded([&] { DBGridanguageTranslatorDetailCellClick(column); }); });
}

void TfrmMain::buildAdminSheets()
{
    TVOXA_DM& dm = shell_.dm();
    DataSource* users = &dm.dataSource(Sources::DSUsers);

    QWidget* usersSheet = addSheet(JvPageControlAdmin, QStringLiteral("TabSheetAdminUsers"),
                                   QStringLiteral("Kullanıcılar"));
    auto* v = new QVBoxLayout(usersSheet);
    auto* fields = new QWidget(usersSheet);
    FormControls c = FormBuilder::build(fields, users,
                                        {FormRow{.column = QStringLiteral("USER_ID"), .enabled = false},
                                         FormRow{.column = QStringLiteral("USR_NM")},
                                         FormRow{.column = QStringLiteral("USR_PW")},
                                         FormRow{.label = QStringLiteral("Yönetici mi?"),
                                                 .column = QStringLiteral("USR_ADMIN"),
                                                 .kind = FormRow::Kind::CheckBox}});
    // Users are managed in the user wizard: the sheet only shows them.
    c.edit(QStringLiteral("USR_NM"))->setObjectName(QStringLiteral("DBEditUSER_NAME"));
    c.edit(QStringLiteral("USR_PW"))->setObjectName(QStringLiteral("DBEditUSER_PW"));
    for (const char* column : {"USER_ID", "USR_NM", "USR_PW"}) {
        DBEdit* e = c.edit(S(column));
        e->setReadOnly(true);
        connect(e, &DBEdit::clicked, this, [this] { WidgetErrors::guarded([this] { DBEditUSER_NAMEClick(); }); });
    }
    c.checkBox(QStringLiteral("USR_ADMIN"))->setReadOnly(true);
    // The password field shows that a password is stored, never its digest
    // (the grid leaves that column out altogether).
    c.edit(QStringLiteral("USR_PW"))->setEchoMode(QLineEdit::Password);
    v->addWidget(fields);
    v->addWidget(addGrid(usersSheet, QStringLiteral("DBGridAdminUsers"), Sources::DSUsers), 1);

    QWidget* logs = addSheet(JvPageControlAdmin, QStringLiteral("TabSheetAdminUserLogs"),
                             QStringLiteral("Kullanıcı İşlem Kayıtları"));
    auto* lv = new QVBoxLayout(logs);
    auto* notice = new QLabel(QStringLiteral("Bu sayfadaki kullanıcı işlem kayıtları sadece girdiğiniz kullanıcı "
                                             "yönetici kullanıcısı ise görüntüllenir!..."),
                              logs);
    notice->setObjectName(QStringLiteral("LabelUserLogs"));
    notice->setWordWrap(true);
    lv->addWidget(notice);
    lv->addWidget(addGrid(logs, QStringLiteral("DBGridUserLogs"), Sources::DSUSERLOGS), 1);
}
