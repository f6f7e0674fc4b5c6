#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starting the program again before it ends, for the restart question: the
// same executable with the same arguments, detached from this process, so the
// user finds the program back instead of a closed window.
//
//   if (!ProcessRestart::startAgain())
//       … say that the user must start it himself …
//   terminateProcess(ExitCode::Restart);
namespace ProcessRestart {

// Starts `program` with `arguments` detached; true when it started.
using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

// Starts this process's executable with this process's arguments through the
// installed starter (by default QProcess::startDetached).
bool startAgain();

// Puts `starter` in place of the default (tests record the start instead of
// spawning a process); an empty one restores the default. Returns the one it replaces.
Starter setStarter(Starter starter);

} // namespace ProcessRestart
