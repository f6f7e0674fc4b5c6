/*
 * Plays a scripted user behind the Ui seam. Expected steps wait in a queue, and every UiBackend
 * request goes through take. take logs the request in the transcript, pops the front step only
 * when its kind matches, and otherwise reports a failure and lets the caller give a neutral
 * answer. message also compares the box's text, either exactly or as a %1 pattern, plus any
 * optional caption, icon or button checks. The constructor installs the object as backend, and the
 * destructor puts back the previous one.
 */
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

// Count of unexpected requests after which take throws ScriptedUserGaveUp.
constexpr int kGiveUpAfter = 100;
// How many earlier transcript lines a failure message shows before the unexpected request.
constexpr int kTranscriptShown = 8;

// The text with its line breaks visible, quoted, for failure messages.
std::string shown(const QString& text)
{
    QString s = text;
    // Turns CR and LF into visible \r and \n so multi-line texts stay on one failure line.
    s.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return QString(u'"' + s + u'"').toStdString();
}

const char* iconName(Ui::Icon icon)
{
    switch (icon) {
    case Ui::Icon::None: return "no icon";
    case Ui::Icon::Information: return "information";
    case Ui::Icon::Warning: return "warning";
    case Ui::Icon::Error: return "error";
    case Ui::Icon::Question: return "question";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

const char* buttonsName(Ui::Buttons buttons)
{
    switch (buttons) {
    case Ui::Buttons::Ok: return "OK";
    case Ui::Buttons::OkCancel: return "OK/Cancel";
    case Ui::Buttons::YesNo: return "Yes/No";
    case Ui::Buttons::YesNoCancel: return "Yes/No/Cancel";
    }
    return "?";
}

const char* answerName(Ui::Answer answer)
{
    switch (answer) {
    case Ui::Answer::Ok: return "OK";
    case Ui::Answer::Cancel: return "Cancel";
    case Ui::Answer::Yes: return "Yes";
    case Ui::Answer::No: return "No";
    }
    return "?";
}

// What a user who was not expected to be asked answers.
Ui::Answer neutralAnswer(Ui::Buttons buttons)
{
    // Gives the least committal answer the buttons offer: OK when it is the only button, No for
    // Yes/No, and Cancel whenever Cancel is offered.
    switch (buttons) {
    case Ui::Buttons::Ok: return Ui::Answer::Ok;
    case Ui::Buttons::YesNo: return Ui::Answer::No;
    case Ui::Buttons::OkCancel:
    case Ui::Buttons::YesNoCancel: return Ui::Answer::Cancel;
    }
    return Ui::Answer::Cancel;
}

// Builds the transcript line for a box, for example message box ["Title", warning, Yes/No] "Text".
QString describeMessage(const QString& caption, const QString& text, Ui::Icon icon, Ui::Buttons buttons)
{
    return QStringLiteral("message box [%1, %2, %3] %4")
        .arg(QString::fromStdString(shown(caption)), QLatin1String(iconName(icon)), QLatin1String(buttonsName(buttons)),
             QString::fromStdString(shown(text)));
}

} // namespace

// Ui::install returns the backend it replaces, which is kept for the destructor.
ScriptedUser::ScriptedUser()
    : previous_(Ui::install(this))
{
}

// Restoring the saved backend means nested instances must end in the reverse order of their
// creation.
ScriptedUser::~ScriptedUser() { Ui::install(previous_); }

QString ScriptedUser::typeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, so the unique_ptr frees the result with std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // If demangling fails (nonzero status or null), the raw mangled name is shown instead.
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

void ScriptedUser::reportWrongDialog(const QString& expected, QDialog& actual)
{
    ADD_FAILURE() << "Scripted user: expected the dialog " << expected.toStdString() << ", but "
                  << typeName(typeid(actual)).toStdString() << " " << shown(actual.windowTitle())
                  << " was opened";
}

// Returns *this so expectations can be chained.
ScriptedUser& ScriptedUser::add(Step step)
{
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedUser& ScriptedUser::expectMessage(const QString& text, Ui::Answer answer)
{
    return expectMessage(text, answer, MessageCheck());
}

ScriptedUser& ScriptedUser::expectMessage(const QString& text, Ui::Answer answer, MessageCheck check)
{
    Step s{Kind::Message, QStringLiteral("message box %1, answered %2")
                              .arg(QString::fromStdString(shown(text)), QLatin1String(answerName(answer)))};
    s.text = text;
    s.answer = answer;
    s.check = std::move(check);
    return add(std::move(s));
}

ScriptedUser& ScriptedUser::expectMessageWith(const QString& text, Ui::Answer answer, MessageCheck check,
                                              QStringList* parts)
{
    expectMessage(text, answer, std::move(check));
    // Works because the expectMessage call just above pushed this step to the back.
    steps_.back().parts = parts;
    return *this;
}

void ScriptedUser::addDialog(const QString& name, std::function<int(QDialog&)> script)
{
    // The name is the demangled type expected by expectDialog, and that template chains by
    // returning *this itself.
    Step s{Kind::Dialog, QStringLiteral("dialog %1").arg(name)};
    s.dialogScript = std::move(script);
    add(std::move(s));
}

ScriptedUser& ScriptedUser::expectOpenFileName(const QString& result)
{
    Step s{Kind::OpenFile, QStringLiteral("file-open dialog, choosing %1").arg(QString::fromStdString(shown(result)))};
    s.fileName = result;
    return add(std::move(s));
}

ScriptedUser& ScriptedUser::expectSaveFileName(const QString& result)
{
    Step s{Kind::SaveFile, QStringLiteral("file-save dialog, choosing %1").arg(QString::fromStdString(shown(result)))};
    s.fileName = result;
    return add(std::move(s));
}

ScriptedUser& ScriptedUser::expectPrintDialog(bool accept)
{
    return expectPrintDialogScript([accept](QPrinter*) { return accept; });
}

ScriptedUser& ScriptedUser::expectPrintDialogScript(std::function<bool(QPrinter*)> script)
{
    Step s{Kind::Print, QStringLiteral("print dialog")};
    s.printScript = std::move(script);
    return add(std::move(s));
}

ScriptedUser& ScriptedUser::expectBeep() { return add(Step{Kind::Beep, QStringLiteral("beep")}); }

QStringList ScriptedUser::remaining() const
{
    QStringList out;
    for (const auto& s : steps_)
        out << s.description;
    return out;
}

std::optional<ScriptedUser::Step> ScriptedUser::take(Kind kind, const QString& actual)
{
    // Every request is logged, whether or not it matches.
    transcript_ << actual;
    // Only the front step is considered, so expectations must come in exactly the order requested.
    if (!steps_.empty() && steps_.front().kind == kind) {
        Step s = std::move(steps_.front());
        steps_.pop_front();
        return s;
    }

    std::string before;
    // Shows at most kTranscriptShown earlier lines and leaves out the current one. For example,
    // with 20 entries, from = max(0, 20-1-8) = 11, so entries 11 to 18 are printed.
    const qsizetype from = std::max<qsizetype>(0, transcript_.size() - 1 - kTranscriptShown);
    for (qsizetype i = from; i + 1 < transcript_.size(); ++i)
        before += "\n    " + transcript_[i].toStdString();
    ADD_FAILURE() << "Scripted user: unexpected " << actual.toStdString() << "\n  expected: "
                  << (steps_.empty() ? std::string("no further step") : steps_.front().description.toStdString())
                  << "\n  steps before it:" << (before.empty() ? std::string(" none") : before);
    // The count is never reset. The 100th mismatch throws a type not derived from std::exception.
    if (++unexpected_ >= kGiveUpAfter)
        throw ScriptedUserGaveUp{};
    return std::nullopt;
}

Ui::Answer ScriptedUser::message(QWidget*, const QString& caption, const QString& text, Ui::Icon icon,
                                 Ui::Buttons buttons)
{
    const auto step = take(Kind::Message, describeMessage(caption, text, icon, buttons));
    if (!step)
        return neutralAnswer(buttons);

    // Pattern mode splits the expected text at each %1, escapes the pieces and joins them with
    // lazy groups that match any characters, newlines included. The anchored pattern must cover
    // the whole text. For example, "Pwd: %1 end" against "Pwd: ab12 end" gives parts {"ab12"},
    // because mid(1) drops the whole-match entry.
    if (step->parts) {
        QString pattern;
        const QStringList pieces = step->text.split(QStringLiteral("%1"));
        for (qsizetype i = 0; i < pieces.size(); ++i)
            pattern += (i ? QStringLiteral("([\\s\\S]*?)") : QString()) + QRegularExpression::escape(pieces[i]);
        const QRegularExpressionMatch m = QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text);
        if (m.hasMatch())
            *step->parts = m.capturedTexts().mid(1);
        else
            ADD_FAILURE() << "Scripted user: the message box shows another text\n  expected: " << shown(step->text)
                          << "\n    actual: " << shown(text) << "\n   caption: " << shown(caption);
    } else if (step->text != text)
        ADD_FAILURE() << "Scripted user: the message box shows another text\n  expected: " << shown(step->text)
                      << "\n    actual: " << shown(text) << "\n   caption: " << shown(caption);
    // Each extra check runs only when the expectation set it.
    if (step->check.caption && *step->check.caption != caption)
        ADD_FAILURE() << "Scripted user: the message box " << shown(text) << " has another caption\n  expected: "
                      << shown(*step->check.caption) << "\n    actual: " << shown(caption);
    if (step->check.icon && *step->check.icon != icon)
        ADD_FAILURE() << "Scripted user: the message box " << shown(text) << " has another icon\n  expected: "
                      << iconName(*step->check.icon) << "\n    actual: " << iconName(icon);
    if (step->check.buttons && *step->check.buttons != buttons)
        ADD_FAILURE() << "Scripted user: the message box " << shown(text) << " has other buttons\n  expected: "
                      << buttonsName(*step->check.buttons) << "\n    actual: " << buttonsName(buttons);
    // An answer the buttons do not offer is reported and replaced by the neutral answer, so the
    // code under test never gets an impossible reply.
    if (!Ui::offers(buttons, step->answer)) {
        ADD_FAILURE() << "Scripted user: the message box " << shown(text) << " offers " << buttonsName(buttons)
                      << ", not the scripted answer " << answerName(step->answer);
        return neutralAnswer(buttons);
    }
    return step->answer;
}

int ScriptedUser::exec(QDialog& dialog)
{
    const auto step = take(Kind::Dialog, QStringLiteral("dialog %1 %2")
                                             .arg(typeName(typeid(dialog)), QString::fromStdString(shown(dialog.windowTitle()))));
    // On a mismatch no script runs, and the dialog counts as rejected.
    if (!step)
        return QDialog::Rejected;
    const int result = step->dialogScript(dialog);
    // Setting the result keeps dialog.result() equal to the returned value.
    dialog.setResult(result);
    return result;
}

QString ScriptedUser::openFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    const auto step = take(Kind::OpenFile, QStringLiteral("file-open dialog %1").arg(QString::fromStdString(shown(caption))));
    // An unexpected request returns the empty text, which callers treat as a cancelled dialog.
    return step ? step->fileName : QString();
}

QString ScriptedUser::saveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    const auto step = take(Kind::SaveFile, QStringLiteral("file-save dialog %1").arg(QString::fromStdString(shown(caption))));
    return step ? step->fileName : QString();
}

bool ScriptedUser::printDialog(QPrinter* printer, QWidget*)
{
    const auto step = take(Kind::Print, QStringLiteral("print dialog"));
    // The && means the print script runs only when a matching step exists, and a mismatch counts
    // as refused.
    return step && step->printScript(printer);
}

void ScriptedUser::beep()
{
    // Nothing is returned: take records the beep, or reports it when unexpected.
    take(Kind::Beep, QStringLiteral("beep"));
}
