#pragma once

class QCoreApplication;
class VoxaApplication;
class VoxaShell;

// The program as main() runs it, kept here so that tests start it through
// the very same steps:
//
//   int main(int argc, char** argv)
//   {
//       VoxaApplication app(argc, argv);
//       return VoxaProgram::Main(app);
//   }
//
// The main window is shown only to a logged-in user, working in his own
// account and role. An error of the start-up dialogue goes to the one error
// handler; when the handler ran a step that can mend the cause (the
// connection wizard, the server password, the user wizard), the step that
// failed runs again; otherwise, before a successful login, the program says
// that it cannot start and ends with ExitCode::StartUpFailed. It never shows
// the window attached as the server administrator with nobody logged in.
class VoxaProgram
{
public:
    // How often the start-up runs a failed step again before it gives up.
    static constexpr int kMaxStartUpRetries = 5;

    // The whole program: the application's name, the production user
    // interface, the client-library check, the shell with its main window,
    // the start-up (Start) and the event loop. Returns the event loop's code.
    static int Main(VoxaApplication& app);

    // Names the application. No display name is set: the window system would
    // append it to every window and message-box title, which must read
    // exactly as their texts say.
    static void NameApplication(QCoreApplication& app);

    // The client library must load before any window exists; when it does
    // not, the message and exit code 110.
    static void CheckClientLibrary();

    // The start-up dialogue of `shell` with the error handler in place (see
    // above). Returns once a user is logged in and the main window is shown;
    // otherwise the process ends at a fixed exit point.
    static void Start(VoxaShell& shell);
};
