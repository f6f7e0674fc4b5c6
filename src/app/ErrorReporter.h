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

    // The handler. Re-entrant: a dialog it opens may report a further error.
    void ApplicationEventsVOXAException(const std::exception& error);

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
    void loginFailure();

    ShellContext& shell_;
    ConnectionSteps& connection_;
    LoginSteps& login_;
    QString className_, message_, assembled_;
};
