#include <gtest/gtest.h>

#include <QGuiApplication>

// The engine lays out text and paints, so it needs fonts and a paint engine,
// but no widgets: a QGuiApplication on the offscreen platform.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
