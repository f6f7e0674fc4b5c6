// The browse button of the order files: the chosen file's digest is looked
// up among every stored order file before a new row takes its name, folder
// and digest; whatever is refused or stopped leaves no row behind.

#include "HandlersFixture.h"

#include "common/ConstantsUnt.h"
#include "records/orders/OrderFileBrowse.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// A digest progress that stops after a given number of blocks.
class StoppingProgress final : public DigestProgress
{
public:
    // Records every (done, total) pair it is given; the vector belongs to the test and must
    // outlive this object.
    StoppingProgress(int stopAfter, std::vector<std::pair<qint64, qint64>>& steps)
        : stopAfter_(stopAfter)
        , steps_(steps)
    {
    }
    bool step(qint64 done, qint64 total) override
    {
        steps_.emplace_back(done, total);
        // With stopAfter 3, the first two steps return true and the third returns false, which
        // asks the digest to stop.
        return int(steps_.size()) < stopAfter_;
    }

private:
    int stopAfter_;
    std::vector<std::pair<qint64, qint64>>& steps_;
};

// The same bytes are used for the stored row and for the files the tests write, so their digests
// match.
const QByteArray kContract = QByteArrayLiteral("Tercüme edilecek sözleşme metni");

class OrderFileBrowseTest : public HandlersTest
{
protected:
    // Gives order 12 a stored file whose digest is that of kContract, then leaves the orders list
    // on order 13 so the file rows start empty.
    void SetUp() override
    {
        HandlersTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Stored in the row's digest column and compared later against what the browser computes.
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
    static QString duplicateQuestion(int order)
    {
        // The message template marks the order number with %d, so it is replaced as text rather
        // than filled in with arg().
        return QString(K::DuplicateFileQuestion).replace(QStringLiteral("%d"), QString::number(order));
    }

    QTemporaryDir folder;
    QString storedDigest;
    // Made once the data module exists.
    std::optional<OrderFileBrowse> browser;
    // Every call after the first returns the same browser, so a loop of cases reuses one instance.
    OrderFileBrowse& browse()
    {
        if (!browser)
            browser.emplace(*dm, nullptr);
        return *browser;
    }
};

// A fresh file whose content is unknown: a row is inserted for order 13 and left unposted. The
// folder is stored in native separators and ends with a separator.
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

// The content matches order 12's file, so the user is asked with that number and a Yes/No choice.
// No cancels the insert, and the hash lookup query is closed again.
TEST_F(OrderFileBrowseTest, FileHeldByAnotherOrderAsksWithItsNumberAndNoLeavesNoRow)
{
    const QString chosen = write(QStringLiteral("sozlesme.docx"), kContract);
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    user.expectMessage(duplicateQuestion(12), Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Browse) << "no row without a file is left to be stored";
    EXPECT_EQ(files().recordCount(), 0);
    EXPECT_FALSE(ds(Datasets::IBQueryFindSha1Hash).active()) << "the query is closed again";
}

// Only the content counts: a copy under another name is the same file.
TEST_F(OrderFileBrowseTest, CopyUnderAnotherNameIsFoundAndYesTakesIt)
{
    // The file is found by its digest alone; answering Yes keeps the new name and the same stored
    // digest.
    const QString chosen = write(QStringLiteral("kopya (2).docx"), kContract);
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    user.expectMessage(duplicateQuestion(12), Answer::Yes);
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(column("ORD_FILE_NAME").toString(), QStringLiteral("kopya (2).docx"));
    EXPECT_EQ(column("ORD_FILE_SHA1_HASH").toString(), storedDigest);
}

// A file chosen while a stored file is shown is a file more: the stored row
// keeps its name, folder and digest (the duplicate check needs them).
TEST_F(OrderFileBrowseTest, AFileChosenOverAStoredFileIsAddedBesideIt)
{
    // Order 12 has the stored file; putting it into edit without changing anything must not make
    // the browser overwrite it.
    ds(Datasets::IBDataSetOrders).first(); // order 12 and its file
    ASSERT_EQ(files().recordCount(), 1);
    files().edit(); // clicked into, nothing changed
    const QString chosen = write(QStringLiteral("yeni.txt"), QByteArrayLiteral("yeni içerik"));
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Insert);
    EXPECT_EQ(column("ORD_FILE_NAME").toString(), QStringLiteral("yeni.txt"));
    // Posting leaves two rows, and the stored row is then read straight from the table to show its
    // name and digest were kept.
    files().post();
    EXPECT_EQ(files().recordCount(), 2);
    const auto stored = [this](const char* c) {
        Statement st(dm->IB_TRVOXA,
                     QStringLiteral("SELECT %1 FROM TBL_ORD_FILES WHERE ORD_FILES_ID = 101").arg(QLatin1String(c)));
        return st.scalar().toVariant().toString();
    };
    EXPECT_EQ(stored("ORD_FILE_NAME"), QStringLiteral("sozlesme.docx"));
    EXPECT_EQ(stored("ORD_FILE_SHA1_HASH"), storedDigest);
}

// What cannot be a stored file is refused before any row starts, without
// hanging on a FIFO or reading a device for ever.
TEST_F(OrderFileBrowseTest, FifosDevicesFoldersAndUnstorableNamesAreRefusedFirst)
{
    // A named pipe, which would block a reader; mode 0600 limits it to the test's user.
    const QString fifo = folder.filePath(QStringLiteral("boru"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The test expects the refusal to name the offending character itself and the full path.
    const QString emoji = write(QStringLiteral("not 😀.txt"), QByteArrayLiteral("x"));
    const struct
    {
        QString chosen;
        QString message;
    } cases[] = {
        {fifo, K::FileCannotBeRead.arg(fifo, K::FileNotRegular)},
        {QStringLiteral("/dev/zero"), K::FileCannotBeRead.arg(QStringLiteral("/dev/zero"), K::FileNotRegular)},
        {folder.path(), K::FileCannotBeRead.arg(folder.path(), K::FileNotRegular)},
        {emoji, K::FileNameNotStorable.arg(QStringLiteral("😀"), emoji)},
    };
    // The same browser handles each case in turn; each case gets its own scripted user, which
    // expects the file dialog and then one message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        ScriptedUser user;
        user.expectOpenFileName(c.chosen);
        user.expectMessage(c.message, Answer::Ok, {.caption = K::Caption});
        browse().AC_File_BrowseExecute();
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(files().state(), DatasetState::Browse);
        EXPECT_EQ(files().recordCount(), 0);
    }
}

// A file that grows while it is read has no digest: the user is told and
// may have it read again, once the program writing it is done.
TEST_F(OrderFileBrowseTest, AFileThatChangesWhileReadIsReadAgainOnRequest)
{
    // A 1000-byte file. Its first read goes through Growing, which appends to the file while the
    // digest runs.
    const QString chosen = write(QStringLiteral("yaziliyor.txt"), QByteArray(1000, 'a'));
    class Growing final : public DigestProgress
    {
    public:
        explicit Growing(QString path) : path_(std::move(path)) {}
        bool step(qint64, qint64) override
        {
            QFile f(path_);
            if (f.open(QIODevice::Append))
                f.write("b");
            return true;
        }
    private:
        QString path_;
    };
    class Quiet final : public DigestProgress
    {
    public:
        bool step(qint64, qint64) override { return true; }
    };
    int reads = 0;
    // The factory is called once for each read: the first read gets Growing and every later one
    // gets Quiet, so the second read sees the file as the first left it.
    OrderFileBrowse growing(*dm, nullptr, [&](QWidget*, const QString& p) -> std::unique_ptr<DigestProgress> {
        ++reads;
        if (reads == 1)
            return std::make_unique<Growing>(p);
        return std::make_unique<Quiet>();
    });
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    // The user is told the file changed and is asked whether to read it again; Yes starts the
    // second read.
    user.expectMessage(K::FileChangedAskAgain.arg(chosen, K::FileChangedWhileRead.arg(1000).arg(1000)), Answer::Yes);
    growing.AC_File_BrowseExecute();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(reads, 2);
    // 1000 'a' plus one 'b', the content after the single append made during the first read.
    EXPECT_EQ(column("ORD_FILE_SHA1_HASH").toString(), HashBytesToHex(QByteArray(QByteArray(1000, 'a') + "b")));
}

TEST_F(OrderFileBrowseTest, ClosingTheDialogLeavesTheFileRowsAlone)
{
    ScriptedUser user;
    // An empty name is what the scripted dialog gives for a cancelled choice.
    user.expectOpenFileName(QString());
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Browse);
    EXPECT_EQ(files().recordCount(), 0);
}

TEST_F(OrderFileBrowseTest, UnreadableFileIsReportedInTurkishAndTheRowKeepsItsState)
{
    // The file is never written; the assert makes sure it really cannot be opened before the
    // browser is tried.
    const QString chosen = folder.filePath(QStringLiteral("silinmis.docx"));
    QFile gone(chosen);
    ASSERT_FALSE(gone.open(QIODevice::ReadOnly));
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    user.expectMessage(K::FileCannotBeRead.arg(chosen, K::FileMissing), Answer::Ok, {.caption = K::Caption});
    browse().AC_File_BrowseExecute();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(files().state(), DatasetState::Browse);
    EXPECT_EQ(files().recordCount(), 0);
}

// A name or folder longer than its column is refused, never cut.
TEST_F(OrderFileBrowseTest, NameLongerThanItsColumnIsRefused)
{
    // 97 letters plus ".txt" gives 101 characters against a 100-character column; the message
    // carries the limit, the length and the name, in that order.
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
    // 100 letters plus the temporary folder path exceeds 100 characters. folderOf gives the folder
    // in the form the browser would store it.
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
        // 1 << 30 = 1073741824 bytes. resize extends the file without writing data.
        ASSERT_TRUE(big.resize(qint64(1) << 30)); // 1 GiB, sparse
    }
    std::vector<std::pair<qint64, qint64>> steps;
    // The factory must receive the chosen path; the progress it returns stops after three blocks.
    OrderFileBrowse stopping(*dm, nullptr, [&](QWidget*, const QString& p) -> std::unique_ptr<DigestProgress> {
        EXPECT_EQ(p, chosen);
        return std::make_unique<StoppingProgress>(3, steps);
    });
    ScriptedUser user;
    user.expectOpenFileName(chosen);
    stopping.AC_File_BrowseExecute();
    EXPECT_TRUE(user.done()) << "stopping asks nothing";
    // Stopping after three steps means no fourth step was reported.
    ASSERT_EQ(steps.size(), 3u) << "stopped at once";
    for (size_t i = 0; i < steps.size(); ++i) {
        // Each step reports the full file size as its total, and the done count must rise strictly
        // from step to step.
        EXPECT_EQ(steps[i].second, qint64(1) << 30);
        if (i > 0) {
            EXPECT_GT(steps[i].first, steps[i - 1].first);
        }
    }
    // 1 << 24 is 16 MiB, a small fraction of the file, so the digest ended long before the end.
    EXPECT_LT(steps.back().first, qint64(1) << 24) << "only the first blocks were read";
    EXPECT_EQ(files().state(), DatasetState::Browse);
    EXPECT_EQ(files().recordCount(), 0);
}

} // namespace
