#pragma once

#include <functional>
#include <stdexcept>
#include <string>

// Thrown instead of ending the process while a test has switched exits to throwing.
struct ProcessExit : std::runtime_error
{
    explicit ProcessExit(int c)
        : std::runtime_error("process exit " + std::to_string(c)), code(c) {}
    int code;
};

// Every fixed exit point of the program ends here. The program keeps its
// documented codes; the operating system shows the parent only the low 8 bits.
[[noreturn]] void terminateProcess(int code);

// Tests: make terminateProcess throw ProcessExit instead of exiting.
void setTerminateThrows(bool throws);
