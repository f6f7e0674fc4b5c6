/*
 * Tests how DetermineDatabaseParameters fills the server name, SYSDBA password and database path
 * from VOXA2021.ini. It also covers when the connector shows the factory-password warning and when
 * it sets ConnectionDataMissing. Each parameterised case writes some keys and points the shell's
 * settings file at them. It scripts the expected message, runs the connector and compares
 * AppState. Further tests check that the missing flag survives a run and how
 * ConnectionData::DatabaseName builds connect strings. The last test connects through a database
 * path that contains capitals.
 */
#include "ConnectionFixture.h"

#include "access/ConnectionData.h"
#include "common/ConstantsUnt.h"

#include <QSettings>

namespace {

// Lines of section [frmMain]; a value of nullptr leaves the key out.
struct StoredValue
{
    SettingsKey key;
    const char* value;
};

// One scenario: the keys to write, the expected server, password and path, whether the warning
// appears and the expected missing flag.
struct DetermineCase
{
    const char* name;
    std::vector<StoredValue> settings;
    const char* server;
    const char* password;
    const char* path; // nullptr: AppFolder + "VOXA.FDB"
    bool warned;
    bool missing;
};

// Names the case in test listings.
void PrintTo(const DetermineCase& c, std::ostream* os) { *os << c.name; }

class DetermineDatabaseParametersTest : public ConnectionTest, public ::testing::WithParamInterface<DetermineCase>
{
};

} // namespace

TEST_P(DetermineDatabaseParametersTest, ReadsTheThreeValuesWarnsAndFlagsWhatIsMissing)
{
    const DetermineCase& c = GetParam();
    {
        // The QSettings object lives in its own block so that its destructor writes the keys to
        // disk before the connector reads the file. A section/name key becomes name under
        // [section] in INI format.
        QSettings ini(appFolder + QStringLiteral("VOXA2021.ini"), QSettings::IniFormat);
        for (const StoredValue& s : c.settings)
            ini.setValue(QLatin1String(s.key.section) + QLatin1Char('/') + QLatin1String(s.key.name),
                         QString::fromUtf8(s.value));
    }
    shell->settingsFile.setFileName(appFolder + QStringLiteral("VOXA2021.ini"));

    ScriptedUser user;
    // Only cases with warned set script the factory-password warning, with the program caption and
    // no icon.
    if (c.warned)
        user.expectMessage(K::FactorySysdbaPasswordWarning, Answer::Ok,
                           {.caption = K::Caption, .icon = Ui::Icon::None});
    shell->connector.DetermineDatabaseParameters();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(state().ServerName, QString::fromUtf8(c.server));
    EXPECT_EQ(state().SysdbaPassword, QString::fromUtf8(c.password));
    EXPECT_EQ(state().DatabaseFilePath,
              c.path ? QString::fromUtf8(c.path) : appFolder + QStringLiteral("VOXA.FDB"));
    EXPECT_EQ(state().ConnectionDataMissing, c.missing);
}

// With no file, the defaults are LOCALHOST, pondlever and the default path, and the warning fires.
// A key present but empty stays empty instead of falling back, and it sets the missing flag. For
// example, PathPresentButEmpty expects path "" and missing true. An installation factory password
// changes both the default and which stored password draws the warning.
INSTANTIATE_TEST_SUITE_P(
    Settings, DetermineDatabaseParametersTest,
    ::testing::Values(
        DetermineCase{"NoFile", {}, "LOCALHOST", "pondlever", nullptr, true, false},
        DetermineCase{"AllStored",
                      {{Setting::ServerNmV, "ofis-sunucu"},
                       {Setting::SYSDBAPwd, "gizli"},
                       {Setting::FilePthandNmV, "/srv/voxa/VOXA.FDB"}},
                      "ofis-sunucu", "gizli", "/srv/voxa/VOXA.FDB", false, false},
        DetermineCase{"FactoryPasswordStored", {{Setting::SYSDBAPwd, "pondlever"}}, "LOCALHOST", "pondlever",
                      nullptr, true, false},
        DetermineCase{"PasswordPresentButEmpty", {{Setting::SYSDBAPwd, ""}}, "LOCALHOST", "", nullptr, false, true},
        DetermineCase{"ServerPresentButEmpty", {{Setting::ServerNmV, ""}, {Setting::SYSDBAPwd, "gizli"}}, "", "gizli",
                      nullptr, false, true},
        DetermineCase{"PathPresentButEmpty", {{Setting::SYSDBAPwd, "gizli"}, {Setting::FilePthandNmV, ""}},
                      "LOCALHOST", "gizli", "", false, true},
        // The installation's own factory password replaces "pondlever" both as
        // the default and in the warning's test.
        DetermineCase{"OwnFactoryPasswordDefault", {{Setting::FactorySysdbaPwd, "masterkey"}}, "LOCALHOST", "masterkey",
                      nullptr, true, false},
        DetermineCase{"OwnFactoryPasswordMakesPondleverSafe",
                      {{Setting::FactorySysdbaPwd, "masterkey"}, {Setting::SYSDBAPwd, "pondlever"}}, "LOCALHOST",
                      "pondlever", nullptr, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConnectionTest, AMissingValueKeepsConnectionDataMissingSetByAnEarlierRun)
{
    // The flag is only ever set here; SettingsAvailable clears it.
    state().ConnectionDataMissing = true;
    // Only the password is stored, so server and path take their defaults and nothing here sets
    // the flag; it must stay true from before.
    shell->settingsFile.write(Setting::SYSDBAPwd, QStringLiteral("gizli"));
    ScriptedUser user;
    shell->connector.DetermineDatabaseParameters();
    EXPECT_TRUE(state().ConnectionDataMissing);
}

struct DatabaseNameCase
{
    const char* server;
    const char* path;
    const char* expected;
};

// Names the case in test listings.
void PrintTo(const DatabaseNameCase& c, std::ostream* os) { *os << c.server << " " << c.path; }

class DatabaseNameTest : public ::testing::TestWithParam<DatabaseNameCase>
{
};

TEST_P(DatabaseNameTest, UpperCasesTheServerAndOnlyPathsWhoseFileSystemIgnoresCase)
{
    const auto& c = GetParam();
    EXPECT_EQ(ConnectionData::DatabaseName(QString::fromUtf8(c.server), QString::fromUtf8(c.path)),
              QString::fromUtf8(c.expected));
}

// The server is upper-cased and joined to the path by a colon. Drive-letter paths are upper-cased
// too, while paths starting with / or having no drive are kept as given. So localhost with
// /srv/Ofis/voxa.fdb gives LOCALHOST:/srv/Ofis/voxa.fdb, and an empty path gives OFIS:.
INSTANTIATE_TEST_SUITE_P(
    Paths, DatabaseNameTest,
    ::testing::Values(DatabaseNameCase{"localhost", "c:\\ofis\\voxa.fdb", "LOCALHOST:C:\\OFIS\\VOXA.FDB"},
                      DatabaseNameCase{"sunucu/3050", "d:/veri/Voxa.fdb", "SUNUCU/3050:D:/VERI/VOXA.FDB"},
                      DatabaseNameCase{"localhost", "/srv/Ofis/voxa.fdb", "LOCALHOST:/srv/Ofis/voxa.fdb"},
                      DatabaseNameCase{"ofis", "voxa", "OFIS:voxa"},
                      DatabaseNameCase{"ofis", "", "OFIS:"}));

TEST_F(ConnectionTest, ConnectsToAPosixPathWithCapitalLettersAsTyped)
{
    // Upper-casing "/…/dbs/Connection-….fdb" would name a file that does not exist.
    useFreshDatabase(QStringLiteral("MixedCase"));
    // The fake checker answers OK and records its arguments and standard input, so the test can
    // see the password arrive on stdin rather than on the command line.
    installFakeChecker(QStringLiteral("OK"));
    // The lower-cased server name shows the connector upper-cases it while the path keeps its
    // capitals.
    state().ServerName = TestEnv::serverName().toLower();
    ScriptedUser user;

    shell->connector.SetAndTestDatabaseParameters();

    EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
    EXPECT_EQ(shell->dm().IBDBVOXA.databaseName(), TestEnv::serverName().toUpper() + QLatin1Char(':') + databasePath);
    EXPECT_EQ(checkerArguments(), QStringList({QStringLiteral("--password-stdin"),
                                               TestEnv::serverName().toUpper() + QLatin1Char(':') + databasePath}));
    EXPECT_EQ(checkerInput(), TestEnv::sysdbaPassword());
}
