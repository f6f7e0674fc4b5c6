#pragma once

#include "common/TerminateProcess.h"

// Runs body, then cleanup, also when body raised an error (which then goes on
// to the caller). A fixed exit point reached while tests make exits throw
// passes without the cleanup: in the program the process has ended there.
template <class Body, class Cleanup>
void withCleanup(Body&& body, Cleanup&& cleanup)
{
    try {
        body();
    } catch (const ProcessExit&) {
        throw;
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}
