/*
 * Flow tests of the registration-info wizard. One RecordingShell stands in for all three context
 * arguments and keeps its settings file in a temporary folder. A ScriptedUser answers the message
 * boxes and dialogs the flow opens. Each test turns pages with nextPage, then checks the current
 * page, the edits, the stored settings and the recorded shell calls.
 */
#include "settings/wizard/TfrmRegInfoWizard.h"

#include "common/ConstantsUnt.h"
#include "settings/SettingsFile.h"
#include "support/RecordingShell.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class RegInfoWizardTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The trailing slash matters because RecordingShell appends VOXA2021.ini straight to the
    // folder text.
    RecordingShell shell{dir.path() + QLatin1Char('/')};

    // Fills all five owner edits, and only the e-mail address varies between calls.
    void fill(TfrmRegInfoWizard& w, const QString& email)
    {
        w.EditOwnerNameW->setText(QStringLiteral("Öz Çeviri Ltd."));
        w.EditEmailAddressW->setText(email);
        w.EditPhoneNoW->setText(QStringLiteral("0212 555 00 00"));
        w.EditFaxNoW->setText(QStringLiteral("0212 555 00 01"));
        w.EditStreetAddressW->setText(QStringLiteral("İstiklal Cd. 1"));
    }
};

TEST_F(RegInfoWizardTest, EnteringTheOwnerPageShowsTheStoredValuesButKeepsTheFaxWhenNoneIsStored)
{
    // The fifth field is left empty, and the fax edit is then expected to still show "-".
    shell.state().OwnerSettings = {QStringLiteral("Ad"), QStringLiteral("a@b"), QStringLiteral("Adres"),
                                   QStringLiteral("Tel"), QString()};
    TfrmRegInfoWizard w(shell, shell, shell);
    // The first nextPage moves from the welcome page to the owner page, which the assertion below
    // requires.
    w.nextPage();
    ASSERT_EQ(w.currentPage(), w.JvWizardInteriorPageOwnerSettings);
    EXPECT_EQ(w.EditOwnerNameW->text(), QStringLiteral("Ad"));
    EXPECT_EQ(w.EditStreetAddressW->text(), QStringLiteral("Adres"));
    EXPECT_EQ(w.EditFaxNoW->text(), QStringLiteral("-"));
}

TEST_F(RegInfoWizardTest, AnAddressWithoutAtSignIsStoredButKeepsTheUserOnThePage)
{
    TfrmRegInfoWizard w(shell, shell, shell);
    w.nextPage();
    fill(w, QStringLiteral("ofis.example.com"));
    {
        ScriptedUser user;
        user.expectMessage(K::InvalidEmail, Answer::Ok, {.caption = K::Caption});
        w.nextPage();
        EXPECT_TRUE(user.done());
    }
    EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageOwnerSettings);
    // A fresh reader on the shell's file shows that the rejected address was already written to
    // disk before the warning appeared.
    EXPECT_EQ(SettingsFile(shell.settings().fileName()).read(Setting::OwnerEMail, QString()),
              QStringLiteral("ofis.example.com"));

    w.EditEmailAddressW->setText(QStringLiteral("ofis@example.com"));
    w.nextPage();
    EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageSonRegInfo);
    const SettingsFile stored(shell.settings().fileName());
    EXPECT_EQ(stored.read(Setting::OwnerEMail, QString()), QStringLiteral("ofis@example.com"));
    EXPECT_EQ(stored.read(Setting::OwnerAddress, QString()), QStringLiteral("İstiklal Cd. 1"));
    EXPECT_EQ(shell.state().OwnerSettings.OwnerName, QStringLiteral("Öz Çeviri Ltd."));
    // Three page turns happened, and exactly two of them are expected to record ShowOwnerSettings.
    EXPECT_EQ(shell.calls.count(QStringLiteral("ShowOwnerSettings")), 2);
}

TEST_F(RegInfoWizardTest, ChangingTheOwnerDataNeedsAdministratorMode)
{
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok);
    AC_ChangeRegInfoExecute(shell, shell, shell); // BecomeAdmin leaves the mode off: no wizard
    EXPECT_TRUE(user.done());
    // shell.on has no handler for BecomeAdmin, so IsAdmin stays false and that is the only
    // recorded call.
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("BecomeAdmin")});

    shell.state().AdminSettings.IsAdmin = true;
    // The same ScriptedUser is reused: the wizard must now be opened through the Ui seam, and the
    // script accepts it at once.
    user.expectDialog<TfrmRegInfoWizard>([](TfrmRegInfoWizard&) { return int(QDialog::Accepted); });
    AC_ChangeRegInfoExecute(shell, shell, shell);
    EXPECT_TRUE(user.done());
}

} // namespace
