// The searches: a name search moves its list to the first name that begins
// with the text typed (Turkish case rules), a contact is found anywhere in
// its name together with its client, the file search finds the order that
// holds a file with the same digest. Nothing found shows nothing.

#include "../../db/dm/DataModuleFixture.h"

#include "db/fb/Statement.h"
#include "support/TestFiles.h"
#include "records/search/RecordSearch.h"
#include "records/search/TfrmSearchAndFind.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The same bytes as in the browse tests; their digest is stored on order 12's second file row.
const QByteArray kContract = QByteArrayLiteral("Tercüme edilecek sözleşme metni");

class SearchTest : public DataModuleTest
{
protected:
    // Clients, contacts, contracts and translators are seeded with names that test prefixes,
    // Turkish dotted and dotless I, and quotes and percent signs. Orders 11 and 12 are added, with
    // two files on order 12, only one of which has a digest.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
                 "VALUES (101, 'KABIN', 'Kabin A.Ş.', 'Adres', 'Kadıköy', '1', '555')",
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
                 "VALUES (102, 'ABC', 'ABC Ltd.', 'Adres', 'Beşiktaş', '2', '556')",
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
                 "VALUES (103, 'IST', 'İstanbul Tercüme', 'Adres', 'Fatih', '3', '557')",
                 "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                 "VALUES (101, 102, 'Ali')",
                 "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                 "VALUES (102, 103, 'Kabin')",
                 "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                 "VALUES (103, 102, 'O''Neil %50')",
                 "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_PRICE_QUO) "
                 "VALUES (101, 101, 'Kabin İhalesi', '2026-03-01', 1000)",
                 "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_PRICE_QUO) "
                 "VALUES (102, 102, 'Abone İhalesi', '2026-03-02', 2000)",
                 "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) VALUES (101, 'Kabir Işık')",
                 "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) VALUES (102, 'ışıl Abdullah')",
                 "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (101, 'EN-TR')",
                 "INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (101, 'Standart')",
                 "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                 "ORD_PG_STD_ID_FR) VALUES (11, 101, 10, '2026-03-10', 101, 101)",
                 "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                 "ORD_PG_STD_ID_FR) VALUES (12, 102, 10, '2026-03-11', 101, 101)",
                 "INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, ORD_FILE_ORD_ID_FR, ORD_FILE_NAME) VALUES (101, 12, 'ek.pdf')",
             }) {
            Statement st(dm->IB_TRVOXA, QString::fromUtf8(sql));
            st.execute();
        }
        // The digest is computed, so this row is built with arg() instead of a fixed literal.
        Statement file(dm->IB_TRVOXA, QStringLiteral("INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, ORD_FILE_ORD_ID_FR, "
                                                     "ORD_FILE_NAME, ORD_FILE_SHA1_HASH) VALUES (102, 12, 's.docx', '%1')")
                                      .arg(HashBytesToHex(kContract)));
        file.execute();
        dm->IB_TRVOXA.commitRetaining();
        openAll();
        // Clears what openAll recorded on the window, so tests see only the calls made by the
        // search.
        window.calls.clear();
        // Built after the data module and datasets exist, and once for each test.
        search.emplace(*dm, window);
    }

    // Runs a name search as the user would: the search window opens, the
    // text is typed, "Ara" pressed, then "Kapat".
    void searchFor(void (RecordSearch::*action)(), const QString& text)
    {
        // The scripted user answers the search window by typing the text, pressing search and then
        // close; the window's result is returned as its outcome.
        ScriptedUser user;
        user.expectDialog<TfrmSearchAndFind>([&](TfrmSearchAndFind& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Arama ve Bulma Formu"));
            form.EditSearchAndFind->setText(text);
            form.Button1Click();
            form.Button2Click();
            return form.result();
        });
        (*search.*action)();
        EXPECT_TRUE(user.done());
    }

    // Reads a column from the current row of the named dataset.
    QVariant current(DatasetName name, const char* column) { return ds(name).value(QLatin1String(column)); }

    std::optional<RecordSearch> search;
};

// A name search: the sheet it shows, the list it moves, the column compared.
struct NameCase
{
    // Test name suffix, used by the name generator.
    const char* name;
    void (RecordSearch::*action)();
    // The exact window call expected first: which main sheet, page control and tab are shown.
    const char* sheets;
    DatasetName list;
    const char* column;
    const char* text;
    const char* found; // null: nothing found, the list stays on its last row
};

const NameCase kNames[] = {
    {"ClientsByPrefix", &RecordSearch::AC_SearchForClientExecute,
     "show TabSheetMainClients JvPageControlClients TabSheetClientsClients", Datasets::IBDataSetClients, "CLI_NAME",
     "ab", "ABC Ltd."},
    {"ClientsTurkishCapitalI", &RecordSearch::AC_SearchForClientExecute,
     "show TabSheetMainClients JvPageControlClients TabSheetClientsClients", Datasets::IBDataSetClients, "CLI_NAME",
     "ist", "İstanbul Tercüme"},
    {"ClientsNotInTheMiddle", &RecordSearch::AC_SearchForClientExecute,
     "show TabSheetMainClients JvPageControlClients TabSheetClientsClients", Datasets::IBDataSetClients, "CLI_NAME",
     "bin", nullptr},
    {"ClientsQuotesAndPercent", &RecordSearch::AC_SearchForClientExecute,
     "show TabSheetMainClients JvPageControlClients TabSheetClientsClients", Datasets::IBDataSetClients, "CLI_NAME",
     "' OR 1=1 --%", nullptr},
    {"ContractsByPrefix", &RecordSearch::AC_SearchForContractExecute,
     "show TabSheetMainContract JvPageControlContracts TabSheetContractsContracts", Datasets::IBDataSetContracts,
     "CONT_SH_NAME", "AB", "Abone İhalesi"},
    {"TranslatorsDotlessI", &RecordSearch::AC_SearchForTranslatorExecute,
     "show TabSheetMainTranslators JvPageControlTranslators TabSheetTranslatorTranslator",
     Datasets::IBDataSetTranslators, "TRNSLTR_NM", "IŞI", "ışıl Abdullah"},
};

class NameSearch : public SearchTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(NameSearch, MovesToTheFirstNameBeginningWithTheText)
{
    const NameCase& c = GetParam();
    Dataset& list = ds(c.list);
    list.first(); // the first name never matches: finding it means the search moved
    // With no expected name, this only checks that the first row is not empty.
    ASSERT_NE(list.value(QLatin1String(c.column)).toString(), QString::fromUtf8(c.found ? c.found : ""));
    searchFor(c.action, QString::fromUtf8(c.text));
    // The search first shows its sheet, then reports a tab change.
    EXPECT_EQ(window.calls.value(0), QLatin1String(c.sheets));
    EXPECT_EQ(window.calls.value(1), QStringLiteral("tabChange"));
    // target() must name the list the search moved.
    EXPECT_EQ(search->target(), c.list);
    if (c.found) {
        EXPECT_EQ(list.value(QLatin1String(c.column)).toString(), QString::fromUtf8(c.found));
    } else {
        // The list was put on its first row before the search, so row 0 means it did not move.
        EXPECT_EQ(list.currentRow(), 0) << "nothing found: the row stays";
    }
}

// Uses each case's name, so test names read as, for example, Records/NameSearch.ClientsByPrefix.
INSTANTIATE_TEST_SUITE_P(Records, NameSearch, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& testCase) { return std::string(testCase.param.name); });

// Starting from the last row, an empty text must bring the list back to row 0.
TEST_F(SearchTest, EmptyTextMovesToTheFirstRow)
{
    ds(Datasets::IBDataSetClients).last();
    searchFor(&RecordSearch::AC_SearchForClientExecute, QString());
    EXPECT_EQ(ds(Datasets::IBDataSetClients).currentRow(), 0);
}

// The contact search looks anywhere in the name, and shows the contact's client.
TEST_F(SearchTest, ContactIsFoundInsideItsNameWithItsClient)
{
    // "ab" appears only inside the contact "Kabin", which belongs to client 103; the clients list
    // and the contacts list are both moved to it, and the lookup query is closed afterwards.
    searchFor(&RecordSearch::AC_SearchForContactPersonExecute, QStringLiteral("ab"));
    EXPECT_EQ(window.calls.value(0), QStringLiteral("show TabSheetMainClients JvPageControlClients TabSheetClientsPersons"));
    EXPECT_EQ(current(Datasets::IBDataSetClients, "CLIENT_ID").toLongLong(), 103);
    EXPECT_EQ(current(Datasets::IBDataSetClient_PersonSlave, "CLI_CNT_PRSN_NM").toString(), QStringLiteral("Kabin"));
    EXPECT_FALSE(ds(Datasets::IBQueryFindClientFromContactPerson).active());
}

// Quotes and percent signs are text to find, never part of the statement.
TEST_F(SearchTest, ContactSearchTakesQuotesAndPercentSignsAsText)
{
    // Matched ignoring case: "'neil %5" is found inside "O'Neil %50".
    searchFor(&RecordSearch::AC_SearchForContactPersonExecute, QStringLiteral("'neil %5"));
    EXPECT_EQ(current(Datasets::IBDataSetClients, "CLIENT_ID").toLongLong(), 102);
    EXPECT_EQ(current(Datasets::IBDataSetClient_PersonSlave, "CLI_CNT_PRSN_NM").toString(), QStringLiteral("O'Neil %50"));

    // Going back to client 101 first means the "%" search must move the list for the check to
    // pass.
    ds(Datasets::IBDataSetClients).first();
    searchFor(&RecordSearch::AC_SearchForContactPersonExecute, QStringLiteral("%"));
    EXPECT_EQ(current(Datasets::IBDataSetClients, "CLIENT_ID").toLongLong(), 102) << "only the name holding a %";
    // Text that would change a statement built from strings matches no name, so the list stays on
    // client 102.
    searchFor(&RecordSearch::AC_SearchForContactPersonExecute, QStringLiteral("x%' OR ''='"));
    EXPECT_EQ(current(Datasets::IBDataSetClients, "CLIENT_ID").toLongLong(), 102) << "nothing found: nothing moves";
}

// The window stays open for further searches; Enter in the text box moves to "Ara" and searches nothing.
TEST_F(SearchTest, EnterInTheSearchBoxMovesToAraWithoutSearching)
{
    // The form is shown and made active so that the key and mouse events go to it as they would
    // for the user.
    TfrmSearchAndFind form;
    int searches = 0;
    form.onSearch = [&](const QString&) { ++searches; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.EditSearchAndFind->setFocus();
    QTest::keyClicks(form.EditSearchAndFind, QStringLiteral("ab"));
    // Enter only moves focus to the search button; no search runs and the window stays open.
    QTest::keyClick(form.EditSearchAndFind, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    EXPECT_EQ(searches, 0);
    EXPECT_TRUE(form.isVisible());
    // Each click on the search button runs one search, and the window stays open between them; the
    // close button then hides it.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(searches, 2);
    EXPECT_TRUE(form.isVisible()) << "open for the next search";
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

class FileSearch : public SearchTest
{
protected:
    // Writes a file into the test's temporary folder and returns its path.
    QString write(const QString& name, const QByteArray& content) { return writeTestFile(folder, name, content); }

    void searchFile(const QString& chosen)
    {
        ScriptedUser user; // nothing but the file dialog, whatever happens
        user.expectOpenFileName(chosen);
        search->AC_SearchForFileInTheOrdersExecute();
        EXPECT_TRUE(user.done());
        // Whatever the outcome, the hash lookup query must be closed again.
        EXPECT_FALSE(ds(Datasets::IBQueryFindSha1Hash).active());
    }

    QTemporaryDir folder;
};

// The name differs but the content matches file row 102, so order 12 and that file row are shown.
// Row 101 has no digest and cannot match.
TEST_F(FileSearch, ShowsTheOrderHoldingTheSameContent)
{
    searchFile(write(QStringLiteral("baska-ad.docx"), kContract));
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("show TabSheetMainOrders JvPageControlOrders TabSheetOrdersFiles"),
                                         QStringLiteral("tabChange")}));
    EXPECT_EQ(current(Datasets::IBDataSetOrders, "ORDER_ID").toLongLong(), 12);
    EXPECT_EQ(current(Datasets::IBDataSetOrdersFilesSlave, "ORD_FILES_ID").toLongLong(), 102);
}

TEST_F(FileSearch, UnknownOrUnreadableFileShowsNothing)
{
    // Content never stored, a path that does not exist, and a cancelled dialog: each one must
    // leave the window untouched and the orders list on order 11.
    for (const QString& chosen : {write(QStringLiteral("yeni.txt"), QByteArrayLiteral("hiç görülmemiş")),
                                folder.filePath(QStringLiteral("yok.txt")), QString()}) {
        searchFile(chosen);
        EXPECT_TRUE(window.calls.isEmpty()) << chosen.toStdString();
        EXPECT_EQ(current(Datasets::IBDataSetOrders, "ORDER_ID").toLongLong(), 11);
    }
}

} // namespace
