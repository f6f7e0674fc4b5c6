#include "app/ErrorReporter.h"

#include "access/ConnectionSteps.h"
#include "access/LoginSteps.h"
#include "common/ConstantsUnt.h"
#include "common/Cp1254.h"
#include "common/ExitCodes.h"
#include "common/TerminateProcess.h"
#include "common/Ui.h"
#include "db/DependentRecords.h"
#include "db/RowConflictPrompt.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/FieldValueError.h"
#include "db/dataset/RowConflictError.h"
#include "db/fb/DbError.h"
#include "db/fb/DbServerError.h"
#include "shell/ShellContext.h"

#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

const QString kClient = QStringLiteral("EIBClientError");
const QString kServer = QStringLiteral("EIBInterBaseError");

bool matches(const QString& text, const char* pattern)
{
    return QRegularExpression(QLatin1String(pattern)).match(text).hasMatch();
}

// The server's words for each case, as older servers and Firebird 3 put them.
bool serverUnreachable(const QString& m) { return m.contains(QLatin1String("Unable to complete network request to host")); }
bool fileNotOpened(const QString& m)
{
    return m.contains(QLatin1String("I/O error for file \"")) ||
           matches(m, R"(I/O error during "[^"]*" operation for file ")");
}
bool loginRefused(const QString& m) { return m.contains(QLatin1String("Your user name and password")); }
bool notADatabase(const QString& m)
{
    return m.contains(QLatin1String("file  is not a valid database")) || matches(m, R"(file .* is not a valid database)");
}
// A row written under a parent another workstation deleted meanwhile.
bool parentGone(const QString& m)
{
    return m.contains(QLatin1String("violation of FOREIGN KEY constraint")) &&
           m.contains(QLatin1String("reference target does not exist"));
}
bool transactionGone(const QString& m)
{
    return m.contains(QLatin1String("Transaction is not active")) ||
           m.contains(QLatin1String("invalid transaction handle"));
}

void show(const QString& text) { Ui::message(nullptr, K::Caption, text); }

} // namespace

QString ErrorReporter::classNameOf(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return db->className();
    if (dynamic_cast<const Cp1254Error*>(&error))
        return QStringLiteral("EConvertError"); // a text the code page cannot hold
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : typeid(error).name());
}

QString ErrorReporter::messageOf(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return db->message();
    return QString::fromUtf8(error.what());
}

QString ErrorReporter::assemble(const QString& className, const QString& message)
{
    const QString lfcr = QStringLiteral("\n\r");
    return className + QLatin1Char(' ') + K::ErrorInClass + lfcr + message + lfcr + K::ErrorHappened;
}

QString ErrorReporter::missingFieldText(const QString& message)
{
    const QString rest = message.mid(7); // after "Field '"
    const int quote = rest.indexOf(QLatin1Char('\''));
    if (quote < 0)
        return {};
    return rest.left(quote) + QLatin1Char('\'') + K::FieldNotFilled;
}

void ErrorReporter::ApplicationEventsVOXAException(const std::exception& error)
{
    struct Nesting
    {
        int& depth;
        ~Nesting() { --depth; }
    } nesting{++depth_};

    className_ = classNameOf(error);
    message_ = messageOf(error);
    assembled_ = assemble(className_, message_);
    offeredRetry_ = false;
    if (depth_ > kMaxNesting + 1) {
        show(assembled_);
        return;
    }
    try {
        // A value refused for its field already says, in Turkish, which and why.
        if (dynamic_cast<const FieldValueError*>(&error)) {
            show(message_);
            return;
        }
        // Another workstation's save met this one's: the user chooses what stays.
        if (const auto* conflict = dynamic_cast<const RowConflictError*>(&error)) {
            RowConflictPrompt::resolve(*conflict, shell_.mainWindow());
            return;
        }
        offeredRetry_ = react();
    } catch (const std::exception& again) {
        // A mending step failed in its turn: the handler answers that error
        // as well; what that nested run decides stands.
        ApplicationEventsVOXAException(again);
    }
}

bool ErrorReporter::react()
{
    QString cls = className_;
    const QString& m = message_;

    if (cls == kClient && transactionGone(m)) {
        // Our own client layer found the main transaction ended inside the
        // program (the user wizard drops the connection, for example): no
        // server was lost. A logged-in user's connection is made again in
        // his role, and he is told; before the login the text is shown.
        if (shell_.state().LoginParams.isEmpty()) {
            show(assembled_);
            return false;
        }
        connection_.RestoreMainConnection();
        show(K::ConnectionRenewed);
        return true;
    }

    if (cls == kClient) {
        if (!m.contains(QLatin1String("Cannot insert into dataset."))) {
            show(assembled_);
            return false;
        }
        connection_.AC_ConnectionWizardExecute();
        return true;
    }
    if (cls == kServer && DbServerError::meansConnectionLost(m) && !shell_.state().LoginParams.isEmpty()) {
        // A logged-in user keeps his typed values and his account; the
        // connection comes back when the server answers.
        return connection_.ConnectionLost();
    }
    if (cls == kServer) {
        if (serverUnreachable(m)) {
            show(K::ServerUnreachable);
        } else if (fileNotOpened(m)) {
            show(K::DatabaseFileWrong);
        } else if (loginRefused(m)) {
            return loginFailure();
        } else if (notADatabase(m)) {
            show(K::NotADatabase);
        } else if (DependentRecords::isRefusedDelete(m)) {
            // Which records hold the row, counted; the row stays.
            show(DependentRecords::describe(shell_.dm().IB_TRVOXA, m));
            return false;
        } else if (parentGone(m)) {
            // The row stays in the form as typed.
            show(K::ParentRecordDeleted);
            return false;
        } else if (transactionGone(m)) {
            terminateProcess(ExitCode::TransactionNotActive);
        } else {
            show(assembled_);
            return false;
        }
        connection_.AC_ConnectionWizardExecute();
        return true;
    }
    if (cls == QLatin1String("EDatabaseError")) {
        if (m.contains(QLatin1String("Field"))) {
            const QString text = missingFieldText(m);
            if (!text.isEmpty())
                show(text);
        }
    } else if (cls == QLatin1String("EDBEditError")) {
        Ui::beep();
    } else if (cls == QLatin1String("EConvertError")) {
        show(assembled_);
    } else if (Ui::message(nullptr, K::Caption, assembled_, Ui::Icon::None, Ui::Buttons::YesNo) == Answer::Yes) {
        terminateProcess(ExitCode::UnclassifiedError);
    }
    return false;
}

bool ErrorReporter::loginFailure()
{
    show(K::LoginRefused);
    AppState& st = shell_.state();
    if (st.SysdbaPassword.isEmpty())
        connection_.AC_Server_PwdExecute();
    if (!st.AdminSettings.IsAdmin) {
        login_.BecomeAdmin();
        if (!st.AdminSettings.IsAdmin) {
            Ui::message(shell_.mainWindow(), K::Caption, K::OnlyWithAdminPassword, Ui::Icon::Information);
            terminateProcess(ExitCode::NoConnection);
        }
    }
    connection_.DetermineDatabaseParameters();
    connection_.SetAndTestDatabaseParameters();
    login_.AC_UsersExecute();
    return true;
}
