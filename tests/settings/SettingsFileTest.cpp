/*
 * Tests SettingsFile against a real file in a temporary folder. The fixture writes raw ini text,
 * then each test opens a SettingsFile on that path and checks contains, read, write and copyTo. A
 * second, fresh SettingsFile on the same path is how each test proves a value reached the disk.
 * Reads without a section name use [frmMain], as the first test's file shows.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class SettingsFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + QStringLiteral("/VOXA2021.ini"); }
    void writeRaw(const QByteArray& text)
    {
        QFile f(path());
        // ASSERT_TRUE in a void helper only returns from the helper, so a failed open still lets
        // the test body run on with no file written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(SettingsFileTest, AbsentKeyGivesTheFallbackAndAnEmptyOneGivesEmpty)
{
    writeRaw("[frmMain]\nServerNmV=\nOwnerName=Çağrı Çeviri\n");
    SettingsFile ini(path());
    EXPECT_FALSE(ini.contains(QStringLiteral("FilePthandNmV")));
    EXPECT_EQ(ini.read(QStringLiteral("FilePthandNmV"), QStringLiteral("varsayılan")), QStringLiteral("varsayılan"));
    EXPECT_TRUE(ini.contains(QStringLiteral("ServerNmV")));
    // A key that is present with an empty value yields the empty text, not the fallback.
    EXPECT_EQ(ini.read(QStringLiteral("ServerNmV"), QStringLiteral("LOCALHOST")), QString());
    EXPECT_EQ(ini.read(QStringLiteral("OwnerName")), QStringLiteral("Çağrı Çeviri"));
}

TEST_F(SettingsFileTest, WritesReachTheDiskAtOnceOwnerOnly)
{
    {
        SettingsFile ini(path());
        ini.write(QStringLiteral("SYSDBAPwd"), QStringLiteral("gizli, uzun"));
        // A second reader sees the value before the first one is gone.
        SettingsFile other(path());
        EXPECT_EQ(other.read(QStringLiteral("SYSDBAPwd")), QStringLiteral("gizli, uzun"));
    }
    // This is checked after both objects are destroyed: no group or other read or write bit may be
    // set on the file.
    EXPECT_EQ(QFile::permissions(path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(SettingsFileTest, GarbageLinesAndMissingSectionReadAsAbsent)
{
    // The first lines are in no section and are not key=value pairs. OwnerName exists only under
    // [baska], so a read of the default section must not find it.
    writeRaw("bu bir ini değil\n=== \n[baska]\nOwnerName=X\n");
    SettingsFile ini(path());
    EXPECT_FALSE(ini.contains(QStringLiteral("OwnerName")));
    ini.write(QStringLiteral("OwnerName"), QStringLiteral("Y"));
    EXPECT_EQ(SettingsFile(path()).read(QStringLiteral("OwnerName")), QStringLiteral("Y"));
    // The third argument names the section explicitly, and {} is the fallback.
    EXPECT_EQ(SettingsFile(path()).read(QStringLiteral("OwnerName"), {}, QStringLiteral("baska")), QStringLiteral("X"))
        << "other sections survive a write";
}

TEST_F(SettingsFileTest, BackupCopyHoldsTheFileAndRefusesAnImpossibleTarget)
{
    SettingsFile ini(path());
    ini.write(QStringLiteral("AdminPwdforApp"), QStringLiteral("ABC"));
    // The backup name is the ini path with OLD.txt appended, so the copy sits beside the ini file.
    const QString backup = path() + QStringLiteral("OLD.txt");
    ini.copyTo(backup);
    EXPECT_EQ(SettingsFile(backup).read(QStringLiteral("AdminPwdforApp")), QStringLiteral("ABC"));
    // The target's folders do not exist, and copyTo is expected to throw std::runtime_error.
    EXPECT_THROW(ini.copyTo(dir.path() + QStringLiteral("/yok/klasor/x.txt")), std::runtime_error);
}

} // namespace
