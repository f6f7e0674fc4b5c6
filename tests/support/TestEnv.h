#pragma once

#include <QString>

// Values of the test run: compiled into the test programs by the build, each
// overridable by an environment variable of the same name.
namespace TestEnv {

inline QString value(const char* name, const char* builtIn)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromUtf8(builtIn) : v;
}

#define VOXA_TEST_VALUE(fn, name)                                                                                      \
    inline QString fn() { return value(#name, name); }
#ifndef VOXA_TEST_FB_ROOT
#define VOXA_TEST_FB_ROOT ""
#define VOXA_TEST_FB_PORT "0"
#define VOXA_TEST_FB_PASSWORD ""
#define VOXA_SCHEMA ""
#define VOXA_SOURCE_DIR ""
#define VOXA_BIN_DIR ""
#endif

VOXA_TEST_VALUE(fbRoot, VOXA_TEST_FB_ROOT)
VOXA_TEST_VALUE(sysdbaPassword, VOXA_TEST_FB_PASSWORD)
VOXA_TEST_VALUE(schemaScript, VOXA_SCHEMA)
VOXA_TEST_VALUE(sourceDir, VOXA_SOURCE_DIR)
VOXA_TEST_VALUE(binDir, VOXA_BIN_DIR)

// Where screenshot tests put their pictures: $VOXA_SCREENSHOT_DIR when it is
// set (the documentation's docs/screenshots), else the folder given.
inline QString screenshotFolder(const QString& otherwise)
{
    return qEnvironmentVariableIsSet("VOXA_SCREENSHOT_DIR") ? qEnvironmentVariable("VOXA_SCREENSHOT_DIR") : otherwise;
}
#undef VOXA_TEST_VALUE

inline int fbPort() { return value("VOXA_TEST_FB_PORT", VOXA_TEST_FB_PORT).toInt(); }
// The server name under which tests reach the private server ("localhost/3656").
inline QString serverName() { return QStringLiteral("localhost/%1").arg(fbPort()); }

} // namespace TestEnv
