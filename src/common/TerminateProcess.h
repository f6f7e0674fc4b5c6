#pragma once

// Thrown instead of ending the process while a test has switched exits to
// throwing. It is no std::exception, so no handler of the program takes it
// for an error: it passes every `catch (const std::exception&)` on its way
// out, as the real exit would have ended the process there.
struct ProcessExit
{
    explicit ProcessExit(int c)
        : code(c) {}
    int code;
};

// Every fixed exit point of the program ends here with its documented code;
// the process ends with ExitCode::processStatus(code), which the parent sees
// whole (a status is 8 bits).
[[noreturn]] void terminateProcess(int code);

// Tests: make terminateProcess throw ProcessExit instead of exiting.
void setTerminateThrows(bool throws);
