#pragma once

#include <QString>

// Values the test run hands to every test program through the environment.
namespace TestEnv {

inline QString value(const char* name) { return qEnvironmentVariable(name); }

inline QString fbRoot() { return value("VOXA_TEST_FB_ROOT"); }
inline int fbPort() { return value("VOXA_TEST_FB_PORT").toInt(); }
inline QString sysdbaPassword() { return value("VOXA_TEST_FB_PASSWORD"); }
inline QString schemaScript() { return value("VOXA_SCHEMA"); }
inline QString sourceDir() { return value("VOXA_SOURCE_DIR"); }
inline QString binDir() { return value("VOXA_BIN_DIR"); }
// The server name under which tests reach the private server ("localhost/3057").
inline QString serverName() { return QStringLiteral("localhost/%1").arg(fbPort()); }

} // namespace TestEnv
