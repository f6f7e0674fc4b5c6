#pragma once

#include <exception>

// Runs body, then cleanup, also when body raised an error (which then goes on
// to the caller). Only errors (std::exception) are answered with the cleanup.
template <class Body, class Cleanup>
void withCleanup(Body&& body, Cleanup&& cleanup)
{
    try {
        body();
    } catch (const std::exception&) {
        cleanup();
        throw;
    }
    cleanup();
}
