#include "common/ProcessRestart.h"

#include <gtest/gtest.h>

#include <QApplication>

// Every test program runs with a QApplication on the offscreen platform, so
// widget tests and pure tests share one main.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test starts a program: a restart is taken as started, and the tests
    // that look at it put a recorder in place.
    ProcessRestart::setStarter([](const QString&, const QStringList&) { return true; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
