#include "app/VoxaProgram.h"

#include "common/ConstantsUnt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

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
