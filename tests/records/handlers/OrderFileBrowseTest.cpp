// The browse button of the order files: the chosen file's digest is looked
// up among every stored order file before the row takes its name, folder and
// digest.

#include "HandlersFixture.h"

#include "common/ConstantsUnt.h"
#include "records/orders/OrderFileBrowse.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// A digest progress that stops after a given number of blocks.
class StoppingProgress final : public DigestProgress
{
public:
    StoppingProgress(int stopAfter, std::vector<std::pair<qint64, qint64>>& steps)
        : stopAfter_(stopAfter)
        , steps_(steps)
    {
    }
    bool step(qint64 done, qint64 total) override
    {
        steps_.emplace_back(done, total);
        return int(steps_.size()) < stopAfter_;
    }

private:
    int stopAfter_;
    std::vector<std::pair<qint64, qint64>>& steps_;
};

const QByteArray kContract = QByteArrayLiteral("Tercüme edilecek sözleşme metni");

class OrderFileBrowseTest : public HandlersTest
{
protected:
    void SetUp() override
    {
        HandlersTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        storedDigest = HashBytesToHex(kContract);
        // Order 12 already holds the contract.
        Statement st(dm->IB_TRVOXA, QStringLiteral("INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, ORD_FILE_ORD_ID_FR, "
                                                   "ORD_FILE_NAME, ORD_FILE_SHA1_HASH, ORD_FILE_PATH) "
                                                   "VALUES (101, 12, 'sozlesme.docx', '%1', '/belgeler/')")
                                        .arg(storedDigest));
        st.execute();
        dm->IB_TRVOXA.commitRetaining();
        // The new file goes to order 13, which has none yet.
        ds(Datasets::IBDataSetOrders).last();
        ASSERT_EQ(ds(Datasets::IBDataSetOrders).value(QStringLiteral("ORDER_ID")).toLongLong(), 13);
    }

    QString write(const QString& name, const QByteArray& content) { return writeTestFile(folder, name, content); }

    Dataset& files() { return ds(Datasets::IBDataSetOrdersFilesSlave); }
    QVariant column(const char* name) { return files().value(QLatin1String(name)); }
    bool columnsEmpty()
    {
        return column("ORD_FILE_NAME").isNull() && column("ORD_FILE_PATH").isNull() &&
               column("ORD_FILE_SHA1_HASH").isNull();
    }
    static QString duplicateQuestion(int order)
    {
        return QString(K::DuplicateFileQuestion).replace(QStringLiteral("%d"), QString::number(order));
    }

    QTemporaryDir folder;
    QString storedDigest;
    // Made once the data module exists.
    std::optional<OrderFileBrowse> browser;
    OrderFileBrowse& browse()
    {
        if (!browser)
            browser.emplace(*dm, nullptr);
        return *browser;
    }
};

TEST_F(OrderFileBrowseTest, NewFileTakesItsNameFolderAndDigest)
{
    const QString chosen = write(QStringLiteral("rapor.pdf"), QByteArrayLiteral("başka bir belge"));
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Insert) << "not posted here";
    EXPECT_EQ(column("ORD_FILE_ORD_ID_FR").toLongLong(), 13);
    EXPECT_EQ(column("ORD_FILE_NAME").toString(), QStringLiteral("rapor.pdf"));
    EXPECT_EQ(column("ORD_FILE_PATH").toString(), QDir::toNativeSeparators(folder.path()) + QDir::separator());
    EXPECT_EQ(column("ORD_FILE_SHA1_HASH").toString(), HashBytesToHex(QByteArrayLiteral("başka bir belge")));
}

TEST_F(OrderFileBrowseTest, FileHeldByAnotherOrderAsksWithItsNumberAndNoLeavesTheRowUntouched)
{
    const QString chosen = write(QStringLiteral("sozlesme.docx"), kContract);
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    user.expectMessage(duplicateQuestion(12), Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Insert);
    EXPECT_TRUE(columnsEmpty());
    EXPECT_FALSE(ds(Datasets::IBQueryFindSha1Hash).active()) << "the query is closed again";
}

// Only the content counts: a copy under another name is the same file.
TEST_F(OrderFileBrowseTest, CopyUnderAnotherNameIsFoundAndYesTakesIt)
{
    const QString chosen = write(QStringLiteral("kopya (2).docx"), kContract);
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    user.expectMessage(duplicateQuestion(12), Answer::Yes);
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(column("ORD_FILE_NAME").toString(), QStringLiteral("kopya (2).docx"));
    EXPECT_EQ(column("ORD_FILE_SHA1_HASH").toString(), storedDigest);
}

// The current file row is changed, not a new one started.
TEST_F(OrderFileBrowseTest, StoredFileRowIsEdited)
{
    ds(Datasets::IBDataSetOrders).first(); // order 12 and its file
    ASSERT_EQ(files().recordCount(), 1);
    const QString chosen = write(QStringLiteral("yeni.txt"), QByteArrayLiteral("yeni içerik"));
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    browse().AC_File_BrowseExecute();
    EXPECT_EQ(files().state(), DatasetState::Edit);
    EXPECT_EQ(files().recordCount(), 1);
    EXPECT_EQ(column("ORD_FILE_NAME").toString(), QStringLiteral("yeni.txt"));
}

TEST_F(OrderFileBrowseTest, ClosingTheDialogLeavesTheFileRowsAlone)
{
    ScriptedUser user;
    user.expectOpenFileName(QString());
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Browse);
    EXPECT_EQ(files().recordCount(), 0);
}

TEST_F(OrderFileBrowseTest, UnreadableFileIsReportedInTurkishAndTheRowKeepsItsState)
{
    const QString chosen = folder.filePath(QStringLiteral("silinmis.docx"));
    QFile gone(chosen);
    ASSERT_FALSE(gone.open(QIODevice::ReadOnly));
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    user.expectMessage(K::FileCannotBeRead.arg(chosen, gone.errorString()), Answer::Ok, {.caption = K::Caption});
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Insert);
    EXPECT_TRUE(columnsEmpty());
}

// A name or folder longer than its column is refused, never cut.
TEST_F(OrderFileBrowseTest, NameLongerThanItsColumnIsRefused)
{
    const QString name = QString(97, QLatin1Char('a')) + QStringLiteral(".txt"); // 101 characters
    const QString chosen = write(name, QByteArrayLiteral("x"));
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    user.expectMessage(K::FileNameTooLong.arg(100).arg(101).arg(name), Answer::Ok);
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Browse) << "no row started";
}

TEST_F(OrderFileBrowseTest, FolderLongerThanItsColumnIsRefused)
{
    const QString sub = QString(100, QLatin1Char('k'));
    ASSERT_TRUE(QDir(folder.path()).mkpath(sub));
    const QString chosen = write(sub + QStringLiteral("/dosya.txt"), QByteArrayLiteral("x"));
    const QString shown = OrderFileBrowse::folderOf(chosen);
    ASSERT_GT(shown.size(), 100);
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    user.expectMessage(K::FileFolderTooLong.arg(100).arg(shown.size()).arg(shown), Answer::Ok);
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Browse);
}

// A large file shows how far its digest has come and can be stopped.
TEST_F(OrderFileBrowseTest, LargeFileDigestReportsProgressAndCanBeStopped)
{
    const QString chosen = folder.filePath(QStringLiteral("buyuk.iso"));
    {
        QFile big(chosen);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(qint64(1) << 30)); // 1 GiB, sparse
    }
    std::vector<std::pair<qint64, qint64>> steps;
    OrderFileBrowse stopping(*dm, nullptr, [&](QWidget*, const QString& p) -> std::unique_ptr<DigestProgress> {
        EXPECT_EQ(p, chosen);
        return std::make_unique<StoppingProgress>(3, steps);
    });
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    stopping.AC_File_BrowseExecute();
    EXPECT_TRUE(user.done()) << "stopping asks nothing";
    ASSERT_EQ(steps.size(), 3u) << "stopped at once";
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].second, qint64(1) << 30);
        if (i > 0) {
            EXPECT_GT(steps[i].first, steps[i - 1].first);
        }
    }
    EXPECT_LT(steps.back().first, qint64(1) << 24) << "only the first blocks were read";
    EXPECT_EQ(files().state(), DatasetState::Insert);
    EXPECT_TRUE(columnsEmpty());
}

} // namespace
