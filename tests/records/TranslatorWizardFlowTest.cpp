// The translator family's wizards beyond the table: the translator wizard's
// detail pages with their add and delete buttons, the notary link's opening
// rule, and the notary list's prompt inside the link wizard.

#include "records/WizardFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "records/translators/TfrmAddLanguagePairToTheTranslator.h"
#include "records/translators/TfrmAddNewNotary.h"
#include "records/translators/TfrmAddNewTranslator.h"
#include "records/translators/TfrmAddNotaryToTranslator.h"
#include "widgets/DBGrid.h"

#include <QPushButton>

namespace {

// Every seeded row uses ID 901, so the tests can query for it directly, as in WHERE
// TRA_NOT_TRA_ID_FR = 901.
const QString PageStandardRow = QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (901, 'Standart')");
const QString LanguagePairRow =
    QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (901, 'İngilizce-Türkçe')");
const QString NotaryRow = QStringLiteral(
    "INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
    "VALUES (901, 'Beyoğlu 12. Noterliği', 'İstiklal Cad. 1', '0212 1', '0212 2', '0212 3')");
const QString TranslatorRow =
    QStringLiteral("INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_CERTIFIED) VALUES (901, 'Ayşe', 1)");

// A notary, a language pair and a page standard; no translator.
class TranslatorResources : public WizardFlow
{
protected:
    // One row of each, so choose(..., 0) in a link wizard always finds the seeded notary, language
    // pair or page standard.
    QStringList seedRows() const override { return {PageStandardRow, LanguagePairRow, NotaryRow}; }
};

// One translator without links, and nothing else.
class LoneTranslator : public WizardFlow
{
protected:
    // With no notary rows, the notary lookup in the link wizard is empty, which brings up the
    // NoNotaryAskAdd question.
    QStringList seedRows() const override { return {TranslatorRow}; }
};

TEST_F(TranslatorResources, ATranslatorWithANotaryAndALanguagePairThroughTheDetailPages)
{
    // Filled in inside the wizard once the translator is stored, then used after the action to
    // count its link rows.
    qlonglong translator = 0;
    ScriptedUser user;
    user.expectDialog<TfrmAddNewTranslator>([&](TfrmAddNewTranslator& w) {
        w.nextPage();
        type(w, "TRNSLTR_NM", QStringLiteral("Mehmet Demir"));
        // Leaving the name page stores the translator. That is why the dataset is back in Browse
        // with an ID above 0 before any link can be added.
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageNotaries);
        Dataset& translators = ds(Datasets::IBDataSetTranslators);
        EXPECT_EQ(translators.state(), DatasetState::Browse);
        translator = translators.value(QStringLiteral("TRANSLATOR_ID")).toLongLong();
        EXPECT_GT(translator, 0);
        EXPECT_EQ(w.deleteButton(w.JvWizardInteriorPageNotaries)->toolTip(), QStringLiteral("Tercümandan noter  sil!..."));

        // Each click opens TfrmAddNotaryToTranslator, played by one addNotary expectation below,
        // so the grid shows one row after the first click.
        w.addButton(w.JvWizardInteriorPageNotaries)->click();
        EXPECT_EQ(w.grid(w.JvWizardInteriorPageNotaries)->model()->rowCount(), 1);
        w.addButton(w.JvWizardInteriorPageNotaries)->click(); // a second one, then deleted again
        EXPECT_EQ(ds(Datasets::IBDataSetTranslatorsNotariesIntermediate).recordCount(), 2);
        // The delete asks DeleteTranslatorNotaryQuestion. The script answers Yes, which takes the
        // link count from 2 back to 1.
        w.deleteButton(w.JvWizardInteriorPageNotaries)->click();
        EXPECT_EQ(ds(Datasets::IBDataSetTranslatorsNotariesIntermediate).recordCount(), 1);

        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageLanguagePairs);
        w.addButton(w.JvWizardInteriorPageLanguagePairs)->click();
        EXPECT_EQ(ds(Datasets::IBDataSetTranslatorsLanguagePairsIntermediate).recordCount(), 1);
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    // Each call adds one expectation, and the two calls match the two add clicks. The scripted
    // user plays expectations in the order they are added: two notary links, the delete question,
    // then the language pair.
    auto addNotary = [&] {
        user.expectDialog<TfrmAddNotaryToTranslator>([&](TfrmAddNotaryToTranslator& n) {
            // While the link wizard is open, the main window shows the translator's notaries
            // sheet.
            EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetTranslatorNotaries"));
            n.nextPage();
            // Row 0 is the only notary, 901, so both links point to it.
            choose(n, "TRA_NOT_NOT_ID_FR", 0);
            n.nextPage();
            n.finish();
            return int(QDialog::Accepted);
        });
    };
    addNotary();
    addNotary();
    user.expectMessage(K::DeleteTranslatorNotaryQuestion, Answer::Yes, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    user.expectDialog<TfrmAddLanguagePairToTheTranslator>([&](TfrmAddLanguagePairToTheTranslator& l) {
        // The translator has no language pair yet: the first value typed starts the link.
        EXPECT_EQ(ds(Datasets::IBDataSetTranslatorsLanguagePairsIntermediate).state(), DatasetState::Browse);
        l.nextPage();
        choose(l, "TRA_LAN_P_LAN_PAIR_ID_FR", 0);
        type(l, "TRA_LAN_P_UN_PRICE", QStringLiteral("12"));
        choose(l, "TRA_LAN_P_PG_ST_ID_FR", 0);
        l.nextPage();
        l.finish();
        return int(QDialog::Accepted);
    });
    trigger(Action::AC_AddNewTranslator);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // Of the two notary links, only the one left after the delete reaches the database, next to
    // one language-pair link.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_TRA_NOT WHERE TRA_NOT_TRA_ID_FR = %1").arg(translator)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_TRA_LAN_PAIRS WHERE TRA_LAN_P_TRA_ID_FR = %1").arg(translator)).toInt(), 1);
    // Deleting the link left the notary itself.
    EXPECT_EQ(count("TBL_NOTARIES"), 1);
}

// The notary link wizard opens with the link dataset already in Insert and the translator's ID 901
// filled in. The language-pair wizard opens with its dataset still in Browse, because the
// translator has no pair.
TEST_F(LoneTranslator, TheNotaryLinkStartsARowAlwaysTheLanguagePairLinkOnlyWhenTheTranslatorHasOne)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNotaryToTranslator>([&](TfrmAddNotaryToTranslator&) {
        EXPECT_EQ(ds(Datasets::IBDataSetTranslatorsNotariesIntermediate).state(), DatasetState::Insert);
        EXPECT_EQ(ds(Datasets::IBDataSetTranslatorsNotariesIntermediate).value(QStringLiteral("TRA_NOT_TRA_ID_FR")).toInt(), 901);
        return int(QDialog::Rejected);
    });
    user.expectDialog<TfrmAddLanguagePairToTheTranslator>([&](TfrmAddLanguagePairToTheTranslator&) {
        EXPECT_EQ(ds(Datasets::IBDataSetTranslatorsLanguagePairsIntermediate).state(), DatasetState::Browse);
        return int(QDialog::Rejected);
    });
    trigger(Action::AC_AddNotaryToTheTranslator);
    // The rejected notary wizard leaves its row in Insert, as checked above. Cancelling it here
    // takes the dataset out of Insert before the language-pair action runs.
    ds(Datasets::IBDataSetTranslatorsNotariesIntermediate).cancel();
    trigger(Action::AC_AddLanguagePairToTheTranslator);
    EXPECT_TRUE(user.done());
}

TEST_F(LoneTranslator, AnEmptyNotaryListOffersTheNotaryWizardAndReturnsToTheLinkStillBeingEntered)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNotaryToTranslator>([&](TfrmAddNotaryToTranslator& w) {
        w.nextPage();
        click(w, "TRA_NOT_NOT_ID_FR"); // No: nothing opens
        click(w, "TRA_NOT_NOT_ID_FR"); // Yes: the notary wizard
        // After the notary wizard closes, the link is still being entered, and the main window has
        // moved to the notaries sheet.
        Dataset& links = ds(Datasets::IBDataSetTranslatorsNotariesIntermediate);
        EXPECT_EQ(links.state(), DatasetState::Insert);
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetNotariesNotaries"));
        // Row 0 is now the notary just created, the only one in the table.
        choose(w, "TRA_NOT_NOT_ID_FR", 0);
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    // The two NoNotaryAskAdd answers are used in order by the two clicks. Only the first also
    // checks the caption and the Yes/No buttons.
    user.expectMessage(K::NoNotaryAskAdd, Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    user.expectMessage(K::NoNotaryAskAdd, Answer::Yes);
    // Played within the second click, while the link wizard is still open.
    user.expectDialog<TfrmAddNewNotary>([&](TfrmAddNewNotary& n) {
        n.nextPage();
        type(n, "NTRY_NM", QStringLiteral("Kadıköy 3. Noterliği"));
        type(n, "NTRY_ADDR", QStringLiteral("Moda"));
        type(n, "NTRY_PHONE_1", QStringLiteral("1"));
        type(n, "NTRY_PHONE_2", QStringLiteral("2"));
        type(n, "NTRY_FAX", QStringLiteral("3"));
        n.nextPage();
        n.finish();
        return int(QDialog::Accepted);
    });
    trigger(Action::AC_AddNotaryToTheTranslator);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // The stored link points to the only notary, the one created through the prompt.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRA_NOT_NOT_ID_FR FROM TBL_TRA_NOT WHERE TRA_NOT_TRA_ID_FR = 901")),
              scalar(QStringLiteral("SELECT NOTARY_ID FROM TBL_NOTARIES")));
}

} // namespace
