/*
 * Runs the main window's record searches. A name search first records its target dataset and shows
 * that dataset's sheet. It then opens a modal search window whose "Ara" calls search() with the
 * typed text. search() then locates a matching row, either by a prefix match on the target's name
 * column or, for contact persons, through a query that finds the client first. The file search
 * hashes a chosen file and locates the order and file rows that carry that digest.
 */
#include "records/search/RecordSearch.h"

#include "common/Ui.h"
#include "db/MainWindowLink.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "records/search/TfrmSearchAndFind.h"
#include "shell/OpenQuery.h"

namespace {

// A partial key with no case makes this a prefix match: typing "ab" finds "ABC Ltd" as well as
// "abacus".
const Dataset::LocateOptions kPrefix = Dataset::CaseInsensitive | Dataset::PartialKey;

// The column a name search compares, by its target.
QString comparedColumn(DatasetName target)
{
    if (target == Datasets::IBDataSetClients)
        return QStringLiteral("CLI_NAME");
    if (target == Datasets::IBDataSetContracts)
        return QStringLiteral("CONT_SH_NAME");
    if (target == Datasets::IBDataSetTranslators)
        return QStringLiteral("TRNSLTR_NM");
    // Any other target gets an empty column, and search() then does nothing; contact persons never
    // get this far, because search() sends them to the query.
    return {};
}

} // namespace

RecordSearch::RecordSearch(TVOXA_DM& dm, MainWindowLink& window, DigestProgressFactory progress)
    : dm_(dm)
    , window_(window)
    , progress_(std::move(progress))
{
}

void RecordSearch::AC_SearchForClientExecute()
{
    openNameSearch(Datasets::IBDataSetClients, "TabSheetMainClients", "JvPageControlClients", "TabSheetClientsClients");
}

void RecordSearch::AC_SearchForContactPersonExecute()
{
    openNameSearch(Datasets::IBDataSetClient_PersonSlave, "TabSheetMainClients", "JvPageControlClients",
                   "TabSheetClientsPersons");
}

void RecordSearch::AC_SearchForContractExecute()
{
    openNameSearch(Datasets::IBDataSetContracts, "TabSheetMainContract", "JvPageControlContracts",
                   "TabSheetContractsContracts");
}

void RecordSearch::AC_SearchForTranslatorExecute()
{
    openNameSearch(Datasets::IBDataSetTranslators, "TabSheetMainTranslators", "JvPageControlTranslators",
                   "TabSheetTranslatorTranslator");
}

void RecordSearch::openNameSearch(DatasetName target, const char* mainTab, const char* pageControl,
                                  const char* innerTab)
{
    // target_ is set before the window opens and outlives it, so each later "Ara" searches this
    // dataset until another name search replaces it.
    target_ = target;
    window_.showSheets(QLatin1String(mainTab), QLatin1String(pageControl), QLatin1String(innerTab));
    window_.mainTabChanged();
    TfrmSearchAndFind form(window_.owner());
    // The lambda captures this, and the form only lives during Ui::exec, so the callback cannot
    // outlive the search.
    form.onSearch = [this](const QString& text) { search(text); };
    Ui::exec(form);
}

void RecordSearch::search(const QString& text)
{
    // Before any name search there is no target, and "Ara" has nothing to search.
    if (!target_)
        return;
    if (*target_ == Datasets::IBDataSetClient_PersonSlave) {
        findContactPerson(text);
        return;
    }
    const QString column = comparedColumn(*target_);
    if (column.isEmpty())
        return;
    Dataset& ds = dm_.dataset(*target_);
    // locate is only attempted on an open dataset; on a closed one the search silently finds
    // nothing.
    if (ds.active())
        ds.locate(column, text, kPrefix);
}

void RecordSearch::findContactPerson(const QString& text)
{
    // The typed text is bound to the query's ARANANKISI parameter, and an empty result leaves
    // every row where it was.
    const OpenQuery found(dm_.dataset(Datasets::IBQueryFindClientFromContactPerson), QStringLiteral("ARANANKISI"), text);
    if (found->isEmpty())
        return;
    // Only the first matching row is used, even when several contacts match.
    found->first();
    const QVariant client = found->value(QStringLiteral("CLI_CNT_CLI_FR_ID"));
    const QVariant person = found->value(QStringLiteral("CLI_CNT_PRSN_NM"));
    // The client first: its contacts come with it.
    dm_.dataset(Datasets::IBDataSetClients).locate(QStringLiteral("CLIENT_ID"), client);
    // Because the client is already current, this prefix search runs on that client's contact
    // list.
    dm_.dataset(Datasets::IBDataSetClient_PersonSlave).locate(QStringLiteral("CLI_CNT_PRSN_NM"), person, kPrefix);
}

void RecordSearch::AC_SearchForFileInTheOrdersExecute()
{
    QWidget* owner = window_.owner();
    const QString path = Ui::openFileName(owner);
    if (path.isEmpty())
        return;
    // The file search shows no error: a file that cannot be read, or a
    // database that does not answer, finds nothing.
    try {
        // A new progress object is made for each chosen file, with the owner window and path.
        const std::unique_ptr<DigestProgress> progress = progress_(owner, path);
        const std::optional<QString> digest = HashFileToHex(path, *progress);
        // No digest means no query is run.
        if (!digest)
            return;
        const OpenQuery found(dm_.dataset(Datasets::IBQueryFindSha1Hash), QStringLiteral("ARANAN_HASH"), *digest);
        if (found->isEmpty())
            return;
        const QVariant order = found->value(QStringLiteral("ORD_FILE_ORD_ID_FR"));
        window_.showSheets(QStringLiteral("TabSheetMainOrders"), QStringLiteral("JvPageControlOrders"),
                           QStringLiteral("TabSheetOrdersFiles"));
        window_.mainTabChanged();
        // The order is located before its files, so the files slave holds that order's files when
        // the digest is located in it.
        dm_.dataset(Datasets::IBDataSetOrders).locate(QStringLiteral("ORDER_ID"), order);
        // The whole digest must match, since there is no partial key; only letter case is ignored.
        dm_.dataset(Datasets::IBDataSetOrdersFilesSlave)
            .locate(QStringLiteral("ORD_FILE_SHA1_HASH"), *digest, Dataset::CaseInsensitive);
    } catch (const std::exception&) {
        // nothing is shown
    }
}
