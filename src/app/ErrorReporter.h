#pragma once

#include <QString>

#include <exception>

class ConnectionSteps;
class LoginSteps;
class ShellContext;

// The one application-wide error handler: every error no code catches itself
// ends here, is classified by the exact name of its class and by fragments of
// its message, and becomes a Turkish message, a dialog that can fix the cause,
// a beep, silence, or the end of the process.
class ErrorReporter
{
public:
    explicit ErrorReporter(ShellContext& shell, ConnectionSteps& connection, LoginSteps& login) : shell_(shell), connection_(connection), login_(login) {}

    // Nested runs of the handler beyond this many only show the error's text.
    static constexpr int kMaxNesting = 4;

    // The handler. Re-entrant: a dialog it opens may report a further error,
    // and an error raised by a step it runs to mend the cause (the connection
    // wizard, the connection test, the server password, the user wizard) is
    // handled by a nested run of the handler; past kMaxNesting nested runs
    // the error's text is shown and nothing more is run. It raises nothing
    // but the fixed exits of the program.
    void ApplicationEventsVOXAException(const std::exception& error);

    // Whether the last run ran a step that can mend the cause (a wizard or
    // dialog of the connection or the users) to its end: the operation that
    // failed may then be tried again.
    bool lastOfferedRetry() const { return offeredRetry_; }

    // What the handler kept of the last error.
    QString lastClassName() const { return className_; }
    QString lastMessage() const { return message_; }
    QString lastAssembledText() const { return assembled_; }

    // The class name an error is classified by.
    static QString classNameOf(const std::exception& error);
    // The message text of an error, unchanged.
    static QString messageOf(const std::exception& error);
    // Class name, " sınıfında ", line feed + carriage return, message, again, " Hatası meydana geldi!...".
    static QString assemble(const QString& className, const QString& message);
    // The Turkish text for a required field left empty, or empty when the
    // message carries no field name.
    static QString missingFieldText(const QString& message);

private:
    // The reaction of the decision table; true when it ran a mending step.
    bool react();
    bool loginFailure();

    ShellContext& shell_;
    ConnectionSteps& connection_;
    LoginSteps& login_;
    QString className_, message_, assembled_;
    int depth_ = 0;
    bool offeredRetry_ = false;
};
