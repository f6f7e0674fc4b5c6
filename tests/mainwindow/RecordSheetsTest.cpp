// The record sheets' fields above their grids, one row of a table per sheet:
// which columns, in which order, with which labels, which are disabled, which
// are look-ups over which list; the read-only sheets with their hint; the
// grids beside the fields and on the two cross views.

#include "MainWindowFixture.h"

#include "mainwindow/PageControl.h"
#include "mainwindow/TabSheets.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/DBEdit.h"

#include <QFormLayout>
#include <QLabel>

#include <optional>

namespace {

// One expected bound control on a sheet; the default values describe a plain enabled edit labelled
// by its column.
struct FieldCase
{
    const char* column;
    bool enabled = true;
    const char* label = nullptr; // null: the column's own label
    // Set only for look-ups: the test expects a DBLookupComboBox exactly when this holds a list,
    // and only then reads key and shown.
    std::optional<SourceName> list{};
    const char* key = nullptr;
    const char* shown = nullptr;
    // When true, the control must report readOnlyControl(); when false, that is not checked.
    bool readOnly = false;
};

FieldCase F(const char* c) { return {c}; }
// Identifier and computed columns, such as ORD_TOTAL_PRICE, are expected to be disabled.
FieldCase Id(const char* c) { return {.column = c, .enabled = false}; }
// Enabled, but expected to report readOnlyControl().
FieldCase Shown(const char* c) { return {.column = c, .readOnly = true}; }
// Check boxes carry their own text, so the label is given here instead of being taken from the
// column.
FieldCase Check(const char* c, const char* label) { return {.column = c, .label = label}; }
FieldCase Lookup(const char* c, SourceName list, const char* key, const char* shown)
{
    return {.column = c, .list = list, .key = key, .shown = shown};
}
// Shorthands for look-ups used on several sheets, each with its list, key and shown column.
FieldCase LanguagePairs(const char* c) { return Lookup(c, Sources::DSLanguagePairs, "LANGUAGE_PAIR_ID", "LNG_PR_NAME"); }
FieldCase PageStandards(const char* c) { return Lookup(c, Sources::DSPageStandards, "PG_STD_ID", "PG_STD_NAME"); }
FieldCase Notaries(const char* c) { return Lookup(c, Sources::DSNotaries, "NOTARY_ID", "NTRY_NM"); }

struct SheetCase
{
    const char* sheet;
    SourceName source;
    std::vector<FieldCase> fields;
    // When true, every field is expected to be disabled whatever its enabled flag says, and both
    // the sheet and its tab must carry the read-only hint.
    bool readOnlySheet = false;
};

// The three read-only order detail sheets share this column list. They differ only in the master
// key and the two look-up column names: contracts and translators pass ORD_CONTR_ID_FR and
// ORD_LANG_PAIR_NM_LU, while clients pass ORD_CLI_ID_FR and ORD_LANG_PAIR_NAME_LU.
std::vector<FieldCase> orderDetails(const char* master, const char* pair, const char* standard)
{
    return {F("ORDER_ID"),       F(master),         F("ORD_CLIENT_NAME_LU"), F("ORD_PRICE"), F("ORD_DATE"),
            F("ORD_START_DATE"), F("ORD_END_DATE"), F(pair),                 F(standard),    F("ORD_NOTES")};
}

// Eighteen sheets, one test case each. The fields of each sheet are listed in the order fieldsOf
// finds them, and the source is the one both the fields and the sheet's own grid bind to.
const SheetCase kSheets[] = {
    {"TabSheetWelcomePageStandards", Sources::DSPageStandards, {Id("PG_STD_ID"), F("PG_STD_NAME"), F("PG_STD_NOTES")}},
    {"TabSheetWelcomeAgreementTexts", Sources::DSAgreements,
     {Id("AGREEMENT_ID"), F("AGREEMENT_SH_NM"), F("AGREEMENT_NOTES"), F("AGREEMENT_TEXT"),
      Check("AGREEMENT_FOR_TRANSLATOR", "Tercüman Sözleşmesi mi?")}},
    {"TabSheetContractsContracts", Sources::DSContracts,
     {Id("CONTRACT_ID"), F("CONT_SH_NAME"), Lookup("CONT_CLI_ID_FR", Sources::DSClients, "CLIENT_ID", "CLI_NAME"),
      F("CONT_BID_DATE"), F("CONT_BID_TIME"), F("CONT_PRICE_QUO"), Check("CONT_AWARDED", "İhaleyi Kazandın mı?"),
      F("CONT_START_DATE"), F("CONT_END_DATE"), F("CONT_NOTES")}},
    {"TabSheetContractsOrderDetails", Sources::DSContracts_OrdersDetails,
     orderDetails("ORD_CONTR_ID_FR", "ORD_LANG_PAIR_NM_LU", "ORD_PAG_ST_NAME_LU"), true},
    {"TabSheetClientsClients", Sources::DSClients,
     {Id("CLIENT_ID"), F("CLI_SH_NM"), F("CLI_NAME"), F("CLI_ADDR"), F("CLI_TAX_OFF"), F("CLI_TAX_ID"),
      F("CLI_PHONE_1"), F("CLI_PHONE_2"), F("CLI_GSM"), F("CLI_FAX"), F("CLI_EMAIL"), F("CLI_WEB"), F("CLI_NOTES"),
      Lookup("CLI_AGREE_ID_FR", Sources::DSAgreementsforClients, "AGREEMENT_ID", "AGREEMENT_SH_NM"),
      Shown("CLI_AGREE_TEXT_LU"), F("CLI_DOB_OR_ESTB")}},
    {"TabSheetClientsPersons", Sources::DSClient_PersonsSlave,
     {Id("CLIENT_CONTACT_ID"), F("CLI_CNT_PRSN_NM"), F("CLI_CNT_PRSN_PHN_1"), F("CLI_CNT_PRSN_PHN_2"),
      F("CLI_CNT_PRSN_FAX"), F("CLI_CNT_PRSN_GSM"), F("CLI_CNT_PRSN_EMAIL"), F("CLI_CNT_PRSN_DOB"),
      F("CLI_CNT_PRSN_NOTES")}},
    {"TabSheetClientsOrderDetails", Sources::DSClientOrderDetails,
     orderDetails("ORD_CLI_ID_FR", "ORD_LANG_PAIR_NAME_LU", "ORD_PG_STD_NAME_LU"), true},
    {"TabSheetOrdersOrders", Sources::DSOrders,
     {Id("ORDER_ID"), Lookup("ORD_CLI_ID_FR", Sources::DSClients, "CLIENT_ID", "CLI_SH_NM"),
      Lookup("ORD_CONTR_ID_FR", Sources::DSContracts, "CONTRACT_ID", "CONT_SH_NAME"),
      Lookup("ORD_CLI_CONT_ID_FR", Sources::DSClient_PersonsSlave, "CLIENT_CONTACT_ID", "CLI_CNT_PRSN_NM"),
      F("ORD_PRICE"), F("ORD_DATE"), F("ORD_START_DATE"), F("ORD_END_DATE"), LanguagePairs("ORD_LANG_PAIR_ID_FR"),
      PageStandards("ORD_PG_STD_ID_FR"), F("ORD_TOT_NUM_OF_PG"), Id("ORD_TOTAL_PRICE"), F("ORD_NOTES")}},
    {"TabSheetOrdersFiles", Sources::DSOrdersFilesSlave,
     {Id("ORD_FILES_ID"), Id("ORD_FILE_ORD_ID_FR"), Shown("ORD_FILE_NAME"), F("ORD_FILE_PATH"),
      F("ORD_FILE_NMBR_OF_PGS"), F("ORD_FILE_NOTES"),
      {.column = "ORD_FILE_SHA1_HASH", .enabled = false, .label = "Dosyanın SHA1 İmzası"}}},
    {"TabSheetOrdersTranslators", Sources::DSOrdersTranslatorsSlave,
     {Id("ORD_ASSIGNED_TRANS_ID"), Id("ORD_ASSG_TR_ORD_ID_FR"),
      Lookup("ORD_ASSG_TR_ASSG_TR_ID_FR", Sources::DSTranslators, "TRANSLATOR_ID", "TRNSLTR_NM"),
      LanguagePairs("ORD_ASSG_TR_LANG_PAIR_ID_FR"), F("ORD_ASSG_TR_DATE_GIVEN"), F("ORD_ASSG_TR_TAR_DEL_DATE"),
      F("ORD_ASSG_TR_END_DATE"),
      Lookup("ORD_ASSG_TR_FILE_ID_FR", Sources::DSOrdersFilesSlave, "ORD_FILES_ID", "ORD_FILE_NAME"),
      F("ORD_ASSG_TR_FROM_PAGE"), F("ORD_ASSG_TR_TO_PAGE"), F("ORD_ASSG_TR_NMBR_OF_PGS"), F("ORD_ASSG_TR_AMOUNT"),
      F("ORD_ASSG_TR_NOTES")}},
    {"TabSheetOrdersNotarization", Sources::DSOrdersNotarizationIntermediate,
     {Id("ORD_NOTARIES_ID"), Id("ORD_NOT_ORD_ID_FR"), Notaries("ORD_NOT_NOT_ID_FR"), F("ORD_NOT_NOTES")}},
    {"TabSheetOrdersExtraCosts", Sources::DSOrdersExtraSlave,
     {Id("ORD_EXTRA_ID"), Id("ORD_EXT_ORD_ID_FR"), F("ORD_EXT_DATE_SPENT"), F("ORD_EXT_AMOUNT"), F("ORD_EXT_NOTES")}},
    {"TabSheetTranslatorTranslator", Sources::DSTranslators,
     {Id("TRANSLATOR_ID"), F("TRNSLTR_NM"), F("TRNSLTR_ADDR"), F("TRNSLTR_PHONE_1"), F("TRNSLTR_PHONE_2"),
      F("TRNSLTR_GSM"), F("TRNSLTR_EMAIL_1"), F("TRNSLTR_EMAIL_2"), F("TRNSLTR_CHAT_1"), F("TRNSLTR_CHAT_2"),
      Check("TRNSLTR_CERTIFIED", "Yeminli mi?"), F("TRNSLTR_NOTES"),
      Lookup("TRNSLTR_AGREE_FR_ID", Sources::DSAgreementsforTranslators, "AGREEMENT_ID", "AGREEMENT_SH_NM"),
      Shown("TRNSLTR_AGREE_TXT_LU"), F("TRNSLTR_DOB")}},
    {"TabSheetTranslatorNotaries", Sources::DSTranslatorsNotariesIntermediate,
     {Id("TRA_NOT_ID"), Id("TRA_NOT_TRA_ID_FR"), Notaries("TRA_NOT_NOT_ID_FR"), F("TRA_NOT_NOTES")}},
    {"TabSheetTranslatorLanguage", Sources::DSTranslatorsLanguagePairsIntermediate,
     {Id("TRA_LAN_PAIRS_ID"), Id("TRA_LAN_P_TRA_ID_FR"), LanguagePairs("TRA_LAN_P_LAN_PAIR_ID_FR"),
      F("TRA_LAN_P_UN_PRICE"), F("TRA_LAN_P_NOTES"), PageStandards("TRA_LAN_P_PG_ST_ID_FR")}},
    {"TabSheetTranslatorOrdersDetail", Sources::DSTranslatorsOrderDetail,
     orderDetails("ORD_CONTR_ID_FR", "ORD_LANG_PAIR_NM_LU", "ORD_PAG_ST_NAME_LU"), true},
    {"TabSheetNotariesNotaries", Sources::DSNotaries,
     {Id("NOTARY_ID"), F("NTRY_NM"), F("NTRY_ADDR"), F("NTRY_PHONE_1"), F("NTRY_PHONE_2"), F("NTRY_FAX"),
      F("NTRY_NOTES")}},
    {"TabSheetLanguagePairsLanguagePairs", Sources::DSLanguagePairs,
     {Id("LANGUAGE_PAIR_ID"), F("LNG_PR_NAME"), F("LNG_PR_NOTES")}},
};

// The bound controls of a sheet above its grid, in the order they were laid out.
QList<QWidget*> fieldsOf(const QWidget* sheet)
{
    // findChildren searches the whole subtree, so controls inside nested panels count too; only
    // widgets that are FieldBoundControls are kept.
    QList<QWidget*> controls;
    for (QWidget* w : sheet->findChildren<QWidget*>())
        if (dynamic_cast<FieldBoundControl*>(w))
            controls << w;
    return controls;
}

// Returns the visible label of a control, or an empty string when the test can find none.
QString labelOf(QWidget* control)
{
    // A check box shows its label as its own text.
    if (auto* box = qobject_cast<DBCheckBox*>(control))
        return box->text();
    // Other controls are labelled through the form layout of their parent widget; in any other
    // layout no label is found and the result is empty.
    auto* form = qobject_cast<QFormLayout*>(control->parentWidget()->layout());
    auto* label = form ? qobject_cast<QLabel*>(form->labelForField(control)) : nullptr;
    return label ? label->text() : QString();
}

// Parameterized over kSheets, with one instance per sheet.
class RecordSheets : public MainWindowTest, public ::testing::WithParamInterface<SheetCase>
{
};

TEST_P(RecordSheets, FieldsFollowTheTableOfTheSheet)
{
    const SheetCase& c = GetParam();
    QWidget* sheet = frm->sheet(QLatin1String(c.sheet));
    DataSource& source = dm().dataSource(c.source);
    const QList<QWidget*> controls = fieldsOf(sheet);

    QStringList columns;
    for (QWidget* w : controls)
        columns << dynamic_cast<FieldBoundControl*>(w)->dataField();
    QStringList expected;
    for (const FieldCase& f : c.fields)
        expected << QLatin1String(f.column);
    // ASSERT stops the case on any difference in columns or their order, so the loop below can
    // index c.fields by the control's position.
    ASSERT_EQ(columns, expected);

    for (qsizetype i = 0; i < controls.size(); ++i) {
        const FieldCase& f = c.fields[size_t(i)];
        QWidget* w = controls[i];
        auto* bound = dynamic_cast<FieldBoundControl*>(w);
        SCOPED_TRACE(f.column);
        EXPECT_EQ(bound->dataSource(), &source) << "bound to the sheet's grid source";
        // On a read-only sheet even plain fields are disabled: F("ORD_PRICE") on
        // TabSheetClientsOrderDetails expects false.
        EXPECT_EQ(w->isEnabled(), f.enabled && !c.readOnlySheet);
        // Without an explicit label, the expected text is the dataset field's own label for that
        // column.
        const QString label = f.label ? QString::fromUtf8(f.label) : source.dataset()->fieldByName(QLatin1String(f.column))->label();
        EXPECT_EQ(labelOf(w), label);
        auto* lookup = qobject_cast<DBLookupComboBox*>(w);
        // Compared both ways, so a combo box where none is listed fails just as a missing one
        // does.
        EXPECT_EQ(lookup != nullptr, f.list.has_value());
        if (lookup && f.list) {
            EXPECT_EQ(lookup->listSource(), &dm().dataSource(*f.list));
            EXPECT_EQ(lookup->keyField(), QLatin1String(f.key));
            EXPECT_EQ(lookup->shownFields(), QStringList{QLatin1String(f.shown)});
        }
        if (f.readOnly) {
            EXPECT_TRUE(bound->readOnlyControl()) << "shown only";
        }
    }

    const QString hint = QStringLiteral("Bu kart salt okunurdur!...");
    // The hint must appear on read-only sheets and must not appear on the others, both as the
    // sheet's tooltip and on its tab.
    EXPECT_EQ(sheet->toolTip() == hint, c.readOnlySheet);
    QTabWidget* pc = TabSheets::pageControlOf(sheet);
    EXPECT_EQ(pc->tabToolTip(pc->indexOf(sheet)) == hint, c.readOnlySheet);

    // The sheet's own grid, at the bottom.
    const QList<DBGrid*> grids = sheet->findChildren<DBGrid*>();
    ASSERT_FALSE(grids.isEmpty());
    EXPECT_EQ(grids.last()->dataSource(), &source);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, RecordSheets, ::testing::ValuesIn(kSheets),
                         [](const ::testing::TestParamInfo<SheetCase>& testCase) {
                             // Drops the eight letters of "TabSheet", so
                             // TabSheetWelcomePageStandards is reported as WelcomePageStandards.
                             return std::string(testCase.param.sheet).substr(8); // without "TabSheet"
                         });

// Grids that are not a sheet's own: beside the translator's fields and on the two cross views.
struct GridCase
{
    const char* sheet;
    // Text of a QLabel on the sheet; the grid is the next item after it in the same layout.
    const char* caption;
    SourceName source;
    // Expected value of the grid's isReadOnly().
    bool readOnly;
};

// The same caption may occur on two sheets, as Bildiği Diller does; each search stays within its
// own sheet.
const GridCase kGrids[] = {
    {"TabSheetTranslatorTranslator", "Yeminli Olduğu Kurumlar", Sources::DSTranslatorsNotariesIntermediate, true},
    {"TabSheetTranslatorTranslator", "Bildiği Diller", Sources::DSTranslatorsLanguagePairsIntermediate, true},
    {"TabSheetNotariesTranslatorsbyNotaries", "Noterin Adı", Sources::DSNotaries, false},
    {"TabSheetNotariesTranslatorsbyNotaries", "Tercümanın Adı", Sources::DSNotariesTranslatorsbyNotariesDetail, true},
    {"TabSheetNotariesTranslatorsbyNotaries", "Bildiği Diller", Sources::DSTranslatorsLanguagePairsIntermediateforNotaries,
     true},
    {"TabSheetLanguagePairsTranslators", "Dil Çifti", Sources::DSLanguagePairs, true},
    {"TabSheetLanguagePairsTranslators", "Tercüman", Sources::DSTranslatorByLanguageDetail, true},
};

TEST_F(MainWindowTest, FurtherGridsCarryTheirCaptionsAndSources)
{
    for (const GridCase& g : kGrids) {
        SCOPED_TRACE(std::string(g.sheet) + " / " + g.caption);
        QWidget* sheet = frm->sheet(QLatin1String(g.sheet));
        // If several labels on the sheet share the caption, the last one found is used.
        QLabel* caption = nullptr;
        for (QLabel* l : sheet->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(g.caption))
                caption = l;
        ASSERT_NE(caption, nullptr);
        // The grid is the one laid out right below its caption.
        QLayout* layout = caption->parentWidget()->layout();
        DBGrid* grid = nullptr;
        // A std::function lets the lambda call itself to walk nested layouts; a match found in a
        // deeper layout overwrites an earlier one.
        std::function<void(QLayout*)> find = [&](QLayout* l) {
            // A layout item that holds a widget gives a null layout, and the l check turns that
            // into an empty pass.
            for (int i = 0; l && i < l->count(); ++i) {
                // The bound check skips a caption that is the layout's last item; a next item that
                // is no DBGrid makes grid null.
                if (l->itemAt(i)->widget() == caption && i + 1 < l->count())
                    grid = qobject_cast<DBGrid*>(l->itemAt(i + 1)->widget());
                find(l->itemAt(i)->layout());
            }
        };
        find(layout);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->dataSource(), &dm().dataSource(g.source));
        EXPECT_EQ(grid->isReadOnly(), g.readOnly);
    }
    EXPECT_EQ(frm->DBGridLanguagePairMaster->toolTip(),
              QStringLiteral("Aşağıda ilgili tercümanları göstermek üzere buradaki dillere tııklayınız!..."));
}

} // namespace
