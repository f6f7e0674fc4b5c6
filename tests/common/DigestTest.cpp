/*
 * Checks the digest helpers against values made elsewhere. HashTextToHex must digest the CP1254
 * bytes of a text and throw Cp1254Error when a character has no such byte. HashFileToHex must
 * match QCryptographicHash and the sha1sum tool for files read in 256 KiB blocks. A DigestProgress
 * passed to it is told the bytes done after each block and can end the digest, which then gives
 * std::nullopt. DigestProgressDialog must report a cancel click through its step result, and
 * StreamToHex must hex-encode a whole device in upper case.
 */
#include "common/Cp1254.h"
#include "common/ReusedCodes.h"

#include "support/QtPrinting.h"
#include "widgets/DigestProgressDialog.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Digests computed independently: printf '<text>' | iconv -t CP1254 | sha1sum
struct TextCase
{
    const char* utf8;
    const char* sha1;
};
// The last two texts hold letters that Latin-1 lacks, so a digest of Latin-1 or UTF-8 bytes would
// not give these values.
constexpr TextCase kTextCases[] = {
    {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
    {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {"gizli-1", "9439C31703AF9D956A9B252CD2ED9D2B95667231"},
    {"Şifre-ğüı", "9438C66610F924CABC4B58B27C2465413E3A266A"},
    {"İĞÜŞÖÇığüşöç €", "042BDBD17E5C567A73898EBE82C3C213D895CB20"},
};

TEST(HashTextToHex, DigestsTheTurkishCodePageBytes)
{
    for (const auto& c : kTextCases) {
        // SCOPED_TRACE puts the case's text into any failure message, since the loop goes on after
        // a failed case.
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(HashTextToHex(QString::fromUtf8(c.utf8)), QLatin1String(c.sha1));
    }
}

TEST(HashTextToHex, RefusesTextWithoutTurkishCodePageForm)
{
    // Digesting a replacement character instead would accept a wrong password.
    EXPECT_THROW(HashTextToHex(QStringLiteral("şifre\u0101")), Cp1254Error);
    // The emoji lies outside the Basic Multilingual Plane, so the QString holds it as a surrogate
    // pair; that too must throw rather than be digested.
    EXPECT_THROW(HashTextToHex(QString::fromUtf8("parola😀")), Cp1254Error);
}

// Gives the same bytes for the same seed, so a failing size repeats on the next run; each byte is
// the low 8 bits of one 32-bit draw.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    // Left uninitialised because the loop overwrites every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (auto& b : bytes)
        b = static_cast<char>(gen.generate() & 0xFF);
    return bytes;
}

class HashFileToHexTest : public ::testing::Test
{
protected:
    // Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's fatal assertions only work in
    // functions returning void.
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile closes when f goes out of scope, so all bytes are on disk before the caller
        // hashes the path.
        f.write(content);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(HashFileToHexTest, MatchesAnIndependentDigestAroundTheReadBlockSize)
{
    // The file is read in blocks of 256 KiB: sizes just around the block edges
    // catch a lost or repeated tail.
    constexpr qsizetype kBlock = 256 * 1024;
    // With kBlock = 262144, kBlock - 1 is one short read and kBlock is one full block with nothing
    // after it. kBlock + 1 is a full block and a 1-byte tail, and 3 * kBlock + 17 is three blocks
    // and a 17-byte tail. Size 0 must give the digest of no bytes.
    const qsizetype sizes[] = {0, 1, 64, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 17};
    for (qsizetype size : sizes) {
        SCOPED_TRACE(size);
        // Seeding with size + 1 gives each file different content.
        const QByteArray content = randomBytes(size, static_cast<quint32>(size) + 1);
        const QString path = write(QStringLiteral("f%1.bin").arg(size), content);
        // Qt's own digest of the same bytes, as upper-case hex, the form HashFileToHex must
        // return.
        const QString expected =
            QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().toUpper());
        EXPECT_EQ(HashFileToHex(path), expected);
    }
}

TEST_F(HashFileToHexTest, UnreadableFilesRaiseAnErrorNamingTheFile)
{
    const QString missing = dir.filePath(QStringLiteral("yok.pdf"));
    try {
        HashFileToHex(missing);
        FAIL() << "no error for a missing file";
    } catch (const FileReadError& e) {
        EXPECT_EQ(e.path, missing);
        // The message itself must carry the path, not just the exception's path field, so a shown
        // error names the file.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
    }
    // A directory path must also raise FileReadError rather than be digested as an empty file.
    EXPECT_THROW(HashFileToHex(dir.path()), FileReadError); // a folder
#ifdef Q_OS_LINUX
    // Opens, then fails on the first read: must not pass for the digest of nothing.
    EXPECT_THROW(HashFileToHex(QStringLiteral("/proc/self/mem")), FileReadError);
#endif
}

// Told after every block; the same digest when it lets the reading go on, none when it stops it.
TEST_F(HashFileToHexTest, ProgressFollowsEveryBlockAndCanStopTheDigest)
{
    // Records every (done, total) call. With stopAt = -1 no call count equals it, so that instance
    // lets the digest run to the end.
    struct Progress final : DigestProgress
    {
        int stopAt = -1;
        std::vector<std::pair<qint64, qint64>> steps;
        bool step(qint64 done, qint64 total) override
        {
            steps.emplace_back(done, total);
            // With stopAt = 2 the first call returns true and the second false, asking
            // HashFileToHex to stop.
            return int(steps.size()) != stopAt;
        }
    };
    constexpr qsizetype kBlock = 256 * 1024;
    const QByteArray content = randomBytes(3 * kBlock + 5, 11);
    const QString path = write(QStringLiteral("p.bin"), content);

    Progress all;
    // The progress overload gives std::optional<QString>, so the plain overload's result is
    // wrapped to compare.
    EXPECT_EQ(HashFileToHex(path, all), std::optional<QString>(HashFileToHex(path)));
    // The file is 3 * 262144 + 5 bytes: three full blocks, then a 5-byte tail. That makes four
    // calls, each with the cumulative done and the file size as total.
    const std::vector<std::pair<qint64, qint64>> expected = {
        {kBlock, content.size()}, {2 * kBlock, content.size()}, {3 * kBlock, content.size()},
        {content.size(), content.size()}};
    EXPECT_EQ(all.steps, expected);

    Progress stopping;
    stopping.stopAt = 2;
    // A stopped digest yields std::nullopt, not the digest of the bytes read so far.
    EXPECT_EQ(HashFileToHex(path, stopping), std::nullopt);
    EXPECT_EQ(stopping.steps.size(), 2u) << "no block read after the stop";
}

// The progress window's "İptal" is heard at every moment: while the bar does
// not move between blocks and for a file whose size the system gives as 0.
TEST(DigestProgressDialogTest, IptalIsHeardWhileTheBarStandsStill)
{
    const struct
    {
        const char* name;
        qint64 done, total;
    } cases[] = {{"a bar that does not move", 10, 1000000000}, {"no size to go by", 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DigestProgressDialog progress(nullptr, QStringLiteral("/tmp/x"));
        // The first step comes before any cancel, so it must let the digest go on.
        EXPECT_TRUE(progress.step(c.done, c.total));
        // The click arrives while the digest goes on.
        QTimer::singleShot(0, progress.dialog(), [&] { progress.dialog()->cancel(); });
        bool stopped = false;
        QElapsedTimer waited;
        waited.start();
        // Capped at 5000 ms so a dialog that never hears the click fails the test instead of
        // hanging it.
        while (!stopped && waited.elapsed() < 5000)
            stopped = !progress.step(c.done, c.total);
        EXPECT_TRUE(stopped);
    }
}

TEST_F(HashFileToHexTest, StreamsAFileOfSeveralHundredMebibytesLikeSha1sum)
{
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray chunk = randomBytes(1 << 20, 7);
        // 300 writes of a 1 MiB chunk plus a 4-byte tail make 314572804 bytes, not a multiple of
        // the 256 KiB block.
        for (int i = 0; i < 300; ++i) {
            // Every mebibyte differs, so a block read twice or skipped changes the digest.
            memcpy(chunk.data(), &i, sizeof i);
            ASSERT_EQ(f.write(chunk), chunk.size());
        }
        ASSERT_EQ(f.write("tail", 4), 4);
    }

    QProcess sha1sum;
    sha1sum.start(QStringLiteral("sha1sum"), {path});
    ASSERT_TRUE(sha1sum.waitForFinished(120000)) << "sha1sum did not run";
    // sha1sum prints the 40-character lower-case hex digest first, then the file name, so the
    // first 40 characters are upper-cased to compare.
    const QString expected = QString::fromLatin1(sha1sum.readAllStandardOutput().left(40)).toUpper();
    ASSERT_EQ(expected.size(), 40);

    EXPECT_EQ(HashFileToHex(path), expected);
    // Removes the large file at once rather than leaving it until the temporary directory goes.
    QFile::remove(path);
}

TEST(StreamToHex, WritesTheWholeDeviceAndRestoresItsPosition)
{
    // The length is given because the data holds a zero byte, where a plain C-string constructor
    // would stop.
    QByteArray bytes("\x00\xAB\xFF\x10\x7F\x09", 6);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // The expected hex covers all six bytes from position 3, so StreamToHex must read from the
    // start and then put the position back at 3.
    buffer.seek(3);
    EXPECT_EQ(StreamToHex(buffer), QStringLiteral("00ABFF107F09"));
    EXPECT_EQ(buffer.pos(), 3);

    QByteArray none;
    QBuffer empty(&none);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    // An empty device gives an empty string, not an error.
    EXPECT_EQ(StreamToHex(empty), QString());

    QBuffer closed;
    // A buffer that was never opened is refused with std::invalid_argument.
    EXPECT_THROW(StreamToHex(closed), std::invalid_argument);
}

TEST(StreamToHex, TurnsADigestIntoTheStoredDigestText)
{
    // Hex-encoding these 20 raw digest bytes must equal HashBytesToHex of the same input.
    QByteArray digest = QCryptographicHash::hash("abc", QCryptographicHash::Sha1);
    QBuffer buffer(&digest);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(StreamToHex(buffer), HashBytesToHex("abc"));
}

} // namespace
