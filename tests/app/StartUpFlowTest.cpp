#include "app/StartUp.h"
#include "app/VoxaShell.h"

#include "access/TfrmAdminPwdforApp.h"
#include "access/TfrmConnectionWizard.h"
#include "access/TfrmServerPwd.h"
#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "common/TerminateProcess.h"
#include "invoicing/TfrmInvoiceSettingQuestionDialog.h"
#include "settings/SettingsFile.h"
#include "settings/TfrmRegInfoWizard.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The first start in an empty folder, answered by a scripted user: the
// administrator password, the company data, the server password, the
// connection wizard (which tests the new data at once with the real checker)
// and the invoice layout question, in this order.
class FirstRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setTerminateThrows(true);
        folder = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QFile::copy(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), folder + QStringLiteral("ChkDBUtil")));
        database = TestDatabase::createCopy(QStringLiteral("FirstRun"));
    }
    void TearDown() override { setTerminateThrows(false); }

    QTemporaryDir dir;
    QString folder;
    QString database;
};

TEST_F(FirstRunTest, AsksForEverythingInOrderAndStoresIt)
{
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectMessage(K::NoAppPassword, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        d.EdtAdminPwdforApp->setText(QStringLiteral("gizli-1"));
        return d.BtnTamamClick();
    });
    user.expectMessage(K::AppPasswordCreated, Answer::Ok);
    user.expectMessage(K::NoOwnerData, Answer::Ok, {.icon = Ui::Icon::Error});
    user.expectMessage(K::GoingToOwnerDataWizard, Answer::Ok, {.icon = Ui::Icon::Information});
    user.expectDialog<TfrmRegInfoWizard>([](TfrmRegInfoWizard& w) {
        w.nextPage();
        w.EditOwnerNameW->setText(QStringLiteral("Öz Çeviri"));
        w.EditEmailAddressW->setText(QStringLiteral("ofis@ozceviri.example"));
        w.EditPhoneNoW->setText(QStringLiteral("0212 000 00 00"));
        w.EditFaxNoW->setText(QStringLiteral("0212 000 00 01"));
        w.EditStreetAddressW->setText(QStringLiteral("Kadıköy"));
        w.nextPage();
        w.finish();
        return w.result();
    });
    user.expectMessage(K::NoDatabaseData, Answer::Ok, {.icon = Ui::Icon::Error});
    user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
        d.EditSunucuSifresi->setText(TestEnv::sysdbaPassword());
        return d.BtnTamamClick();
    });
    user.expectDialog<TfrmConnectionWizard>([this](TfrmConnectionWizard& w) {
        w.nextPage(); // entering the server page says a server is already chosen
        w.EditServer->setText(TestEnv::serverName());
        w.EditDosyaKonumuVeAdi->setText(database);
        w.nextPage(); // leaving it tests the data with the checker
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageSon) << "the password page is skipped outside administrator mode";
        w.finish();
        return w.result();
    });
    user.expectMessage(K::ServerAlreadySelected, Answer::Ok); // shown inside the wizard, on its server page
    user.expectDialog<TfrmInvoiceSettingQuestionDialog>([](TfrmInvoiceSettingQuestionDialog& d) {
        d.CheckBox1->setChecked(true);
        return int(QDialog::Rejected);
    });

    StartUp(shell).InitialChecks();
    EXPECT_TRUE(user.done());

    EXPECT_TRUE(shell.dm().IBDBVOXA.connected()) << "the wizard's test connected the main connection as SYSDBA";
    const SettingsFile ini(folder + QStringLiteral("VOXA2021.ini"));
    EXPECT_EQ(ini.read(QStringLiteral("AdminPwdforApp")), HashTextToHex(QStringLiteral("gizli-1")));
    EXPECT_EQ(ini.read(QStringLiteral("OwnerName")), QStringLiteral("Öz Çeviri"));
    EXPECT_EQ(ini.read(QStringLiteral("SYSDBAPwd")), TestEnv::sysdbaPassword());
    EXPECT_EQ(ini.read(QStringLiteral("ServerNmV")), TestEnv::serverName());
    EXPECT_EQ(ini.read(QStringLiteral("FilePthandNmV")), database);
    EXPECT_EQ(ini.read(QStringLiteral("DontShowInvoiceDialog")), QStringLiteral("1"));
    EXPECT_FALSE(shell.state().ConnectionDataMissing);
}

TEST_F(FirstRunTest, CancellingTheAdministratorPasswordEndsWith1012)
{
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectMessage(K::NoAppPassword, Answer::Ok);
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) { return d.BtnIptalClick(); });
    try {
        StartUp(shell).InitialChecks();
        FAIL() << "the start-up went on";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 1012);
    }
    EXPECT_TRUE(user.done());
}

TEST_F(FirstRunTest, SettingsFileLackingOnlyTheAddressStillOpensTheOwnerWizard)
{
    {
        SettingsFile ini(folder + QStringLiteral("VOXA2021.ini"));
        for (const char* key : {"OwnerName", "OwnerEMail", "OwnerPhone", "OwnerFax"})
            ini.write(QLatin1String(key), QStringLiteral("x@y"));
        ini.write(QStringLiteral("AdminPwdforApp"), HashTextToHex(QStringLiteral("p")));
        ini.write(QStringLiteral("SYSDBAPwd"), TestEnv::sysdbaPassword());
        ini.write(QStringLiteral("ServerNmV"), TestEnv::serverName());
        ini.write(QStringLiteral("FilePthandNmV"), database);
        ini.write(QStringLiteral("DontShowInvoiceDialog"), QStringLiteral("1"));
    }
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectMessage(K::NoOwnerData, Answer::Ok);
    user.expectMessage(K::GoingToOwnerDataWizard, Answer::Ok);
    user.expectDialog<TfrmRegInfoWizard>([](TfrmRegInfoWizard&) { return int(QDialog::Rejected); });
    StartUp(shell).InitialChecks();
    EXPECT_TRUE(user.done()) << "no other question: layout question turned off, connection data present";
}

} // namespace
