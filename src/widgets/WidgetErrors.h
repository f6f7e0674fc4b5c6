#pragma once

#include <exception>
#include <functional>

// Errors raised behind a widget's own entry point (a wizard or navigator
// button, a bound control writing its value, a handler attached to a page)
// cannot travel through Qt's event loop. The entry point catches them and
// hands them to the application's one error handler through this hook; the
// operation that failed is abandoned and the window stays as it was.
//
// A ProcessExit (a fixed exit point reached while tests make exits throw) is
// never caught: it leaves the entry point unchanged.
namespace WidgetErrors {

using Handler = std::function<void(const std::exception&)>;

// The application installs its error handler here; tests install a recorder.
// An empty handler restores the default, which only logs a warning.
void setHandler(Handler handler);
void report(const std::exception& error);

// Runs step; a std::exception it raises is reported and false returned.
bool guarded(const std::function<void()>& step);

} // namespace WidgetErrors
