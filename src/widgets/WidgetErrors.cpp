/*
 * Holds one process-wide error handler in a function-local static; report calls it, and guarded
 * runs a step and reports what it throws.
 */
#include "widgets/WidgetErrors.h"

#include "common/TerminateProcess.h"

#include <QtGlobal>

namespace {

WidgetErrors::Handler& installed()
{
    static WidgetErrors::Handler handler;
    return handler;
}

} // namespace

namespace WidgetErrors {

void setHandler(Handler handler)
{
    installed() = std::move(handler);
}

void report(const std::exception& error)
{
    // When the handler is empty, set so or never installed, the error is only logged.
    if (installed())
        installed()(error);
    else
        qWarning("Unhandled error: %s", error.what());
}

bool guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        report(error);
        return false;
    }
}

} // namespace WidgetErrors
