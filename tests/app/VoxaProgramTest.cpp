#include "app/QtTranslations.h"
#include "app/VoxaProgram.h"

#include "common/ConstantsUnt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTranslator>

// Window and message-box titles read exactly as their texts say ("Dikkat",
// not "Dikkat — VOXA - Ultimate Edition"): the program names itself without
// a display name, which the window system would append to every title.
TEST(VoxaProgram, NamesTheApplicationWithoutADisplayName)
{
    const QString before = QCoreApplication::applicationName();
    VoxaProgram::NameApplication(*QCoreApplication::instance());
    EXPECT_EQ(QCoreApplication::applicationName(), K::AppTitle);

    // A display name left unset follows the application name; one that was
    // set would stay and be appended to the titles.
    QCoreApplication::setApplicationName(QStringLiteral("yoklama"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("yoklama"));
    QCoreApplication::setApplicationName(before);
}

// Qt's own dialogs speak the program's language: the file dialog of an
// order's file and the print dialog show Turkish buttons on a Turkish
// machine; an English machine keeps Qt's English.
TEST(VoxaProgram, QtsOwnTextsFollowTheProgramsLanguage)
{
    const auto openButton = [] { return QCoreApplication::translate("QFileDialog", "&Open"); };
    ASSERT_EQ(openButton(), QStringLiteral("&Open")) << "no translation installed before";

    QTranslator* turkish = installQtTranslations(QLocale(QLocale::Turkish, QLocale::Turkey));
    ASSERT_NE(turkish, nullptr) << "Qt's Turkish translations are missing (package qt6-translations-l10n)";
    EXPECT_EQ(openButton(), QStringLiteral("&Aç"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Arama konumu:"));
    QCoreApplication::removeTranslator(turkish);
    delete turkish;

    EXPECT_EQ(installQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates)), nullptr);
    EXPECT_EQ(openButton(), QStringLiteral("&Open"));
}
