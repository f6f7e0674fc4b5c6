/*
 * Tests ComputerPicker's reading of a hosts file and its dialog behaviour. The first test feeds
 * hostsFromFile a file with comments, blank lines, repeated and IPv6 entries and checks which
 * names come back and in what order. The second builds a picker over a one-line hosts file. It
 * checks the list order, then how BtnTamamClick and computerName treat no choice, a chosen row and
 * typed text.
 */
#include "access/connection/ComputerPicker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

QString writeHosts(const QTemporaryDir& dir, const QByteArray& content)
{
    // The file lives inside dir and disappears with it.
    const QString path = dir.filePath(QStringLiteral("hosts"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

} // namespace

TEST(ComputerPickerTest, ReadsTheHostNamesOfAHostsFile)
{
    QTemporaryDir dir;
    const QString path = writeHosts(dir, "# static table\n"
                                         "127.0.0.1\tlocalhost\n"
                                         "192.168.1.20  sunucu sunucu.ofis.local   # the server\n"
                                         "\n"
                                         "192.168.1.21\tmuhasebe\n"
                                         "192.168.1.22\tSUNUCU\n"
                                         "::1     localhost ip6-localhost ip6-loopback\n"
                                         "fe00::0 ip6-localnet\n"
                                         "ff02::1 ip6-allnodes\n"
                                         "10.0.0.9\n");
    // The expected list shows the rules. Addresses and text after # are dropped and names keep
    // file order. The second localhost and SUNUCU (against sunucu) are left out, so repeats are
    // matched without regard to case. The address-only line gives nothing, and the names on the
    // fe00::0 and ff02::1 lines are not offered.
    EXPECT_EQ(ComputerPicker::hostsFromFile(path),
              QStringList({QStringLiteral("localhost"), QStringLiteral("sunucu"), QStringLiteral("sunucu.ofis.local"),
                           QStringLiteral("muhasebe"), QStringLiteral("ip6-localhost"),
                           QStringLiteral("ip6-loopback")}));
    // A file that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(ComputerPicker::hostsFromFile(dir.filePath(QStringLiteral("yok"))).isEmpty());
}

TEST(ComputerPickerTest, OffersThisMachineAndLocalhostFirstAndTakesTheChosenOrTypedName)
{
    QTemporaryDir dir;
    const QString path = writeHosts(dir, "192.168.1.20 sunucu\n");
    ComputerPicker picker(nullptr, path);

    // This machine's name comes first, then localhost somewhere, and the hosts-file entry last.
    ASSERT_GE(picker.ListComputers->count(), 3);
    EXPECT_EQ(picker.ListComputers->item(0)->text(), QSysInfo::machineHostName());
    EXPECT_TRUE(picker.ListComputers->findItems(QStringLiteral("localhost"), Qt::MatchExactly).size() == 1);
    EXPECT_EQ(picker.ListComputers->item(picker.ListComputers->count() - 1)->text(), QStringLiteral("sunucu"));

    // Nothing chosen: "Tamam" keeps the picker open.
    EXPECT_EQ(picker.BtnTamamClick(), QDialog::Rejected);

    picker.ListComputers->setCurrentRow(picker.ListComputers->count() - 1);
    EXPECT_EQ(picker.computerName(), QStringLiteral("sunucu"));
    // Typed text overrides the selected row and is trimmed; yedek-sunucu comes back without its
    // surrounding spaces.
    picker.EditComputer->setText(QStringLiteral("  yedek-sunucu "));
    EXPECT_EQ(picker.BtnTamamClick(), QDialog::Accepted);
    EXPECT_EQ(picker.computerName(), QStringLiteral("yedek-sunucu"));
}
