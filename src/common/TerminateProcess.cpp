/*
 * Exits with ExitCode::processStatus(code), or throws ProcessExit(code) unmapped once
 * setTerminateThrows(true) was called.
 */
#include "common/TerminateProcess.h"

#include "common/ExitCodes.h"

#include <cstdlib>

namespace {
bool g_throws = false;
}

void terminateProcess(int code)
{
    if (g_throws)
        throw ProcessExit(code);
    std::exit(ExitCode::processStatus(code));
}

void setTerminateThrows(bool throws) { g_throws = throws; }
