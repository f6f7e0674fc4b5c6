#pragma once

#include "common/Ui.h"
#include "support/QtPrinting.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeinfo>

class QPrinter;

// A scripted user behind the Ui seam, for flow tests. It installs itself for
// its lifetime (and puts back whatever was installed before), then plays the
// expected steps in order: each message box, dialog, file or print dialog and
// beep the code under test asks for must be the next expected step. A step of
// another kind, or a box whose text (caption, icon, buttons, when given)
// differs, fails the test with expected and actual side by side.
//
//   ScriptedUser user;
//   user.expectMessage(K::NoAppPassword, Answer::Ok);
//   user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
//       d.EdtAdminPwdforApp->setText("gizli-1");
//       return d.BtnTamam_Click();
//   });
//   … run the flow …
//   EXPECT_TRUE(user.done());
//
// Unexpected steps get a neutral answer (OK, No, Cancel, a rejected dialog, no
// file, a refused print dialog) so the flow can go on and show every further
// fault; after 100 of them the user gives up by throwing ScriptedUserGaveUp,
// which no handler of the program catches as a std::exception.
class ScriptedUser final : public UiBackend
{
public:
    // Optional checks of a message box beyond its text.
    struct MessageCheck
    {
        std::optional<QString> caption = std::nullopt;
        std::optional<Ui::Icon> icon = std::nullopt;
        std::optional<Ui::Buttons> buttons = std::nullopt;
    };

    // Thrown after too many unexpected steps (a flow that loops on a question).
    struct ScriptedUserGaveUp
    {
    };

    ScriptedUser();
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // The next step is a message box with this text, answered with `answer`
    // (which its buttons must offer).
    ScriptedUser& expectMessage(const QString& text, Ui::Answer answer);
    // The same, checking also caption, icon or buttons where given:
    //   user.expectMessage(K::NoOwnerData, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Error});
    ScriptedUser& expectMessage(const QString& text, Ui::Answer answer, MessageCheck check);
    // A message box whose text has parts the test cannot know beforehand (a
    // random password): `text` with each %1 standing for any text, line
    // breaks included; what each stood for is put into `*parts`.
    //   user.expectMessageWith(K::OneTimePasswordsMade, Answer::Ok, {}, &parts);
    ScriptedUser& expectMessageWith(const QString& text, Ui::Answer answer, MessageCheck check, QStringList* parts);

    // The next step is a modal dialog of type T (checked with dynamic_cast); the
    // script plays the user inside it and returns the dialog's result.
    template <class T>
    ScriptedUser& expectDialog(std::function<int(T&)> script)
    {
        static_assert(std::is_base_of_v<QDialog, T>, "expectDialog needs a QDialog type");
        const QString expected = typeName(typeid(T));
        addDialog(expected, [script = std::move(script), expected](QDialog& dialog) -> int {
            if (auto* d = dynamic_cast<T*>(&dialog))
                return script(*d);
            reportWrongDialog(expected, dialog);
            return QDialog::Rejected;
        });
        return *this;
    }

    // The next step is the file-open (file-save) dialog; the user picks `result`
    // (an empty text cancels).
    ScriptedUser& expectOpenFileName(const QString& result);
    ScriptedUser& expectSaveFileName(const QString& result);

    // The next step is the print dialog, accepted or refused.
    ScriptedUser& expectPrintDialog(bool accept);
    // The same, with a script that sets up the printer (for example to print into
    // a PDF file) and returns whether the dialog is accepted.
    ScriptedUser& expectPrintDialogScript(std::function<bool(QPrinter*)> script);

    ScriptedUser& expectBeep();

    // Whether every expected step has happened.
    bool done() const { return steps_.empty(); }
    // The steps still expected, one line each (for failure messages).
    QStringList remaining() const;
    // Everything the code under test asked for so far, one line each.
    const QStringList& transcript() const { return transcript_; }

    // UiBackend
    Ui::Answer message(QWidget* owner, const QString& caption, const QString& text, Ui::Icon icon,
                       Ui::Buttons buttons) override;
    int exec(QDialog& dialog) override;
    QString openFileName(QWidget* owner, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString saveFileName(QWidget* owner, const QString& caption, const QString& dir,
                         const QString& filter) override;
    bool printDialog(QPrinter* printer, QWidget* owner) override;
    void beep() override;

    // Helpers for messages and names (public for the template above).
    static QString typeName(const std::type_info& type);
    static void reportWrongDialog(const QString& expected, QDialog& actual);

private:
    enum class Kind { Message, Dialog, OpenFile, SaveFile, Print, Beep };

    struct Step
    {
        Step(Kind k, QString d)
            : kind(k)
            , description(std::move(d))
        {
        }
        Kind kind;
        QString description;
        // Message
        QString text;
        Ui::Answer answer = Ui::Answer::Ok;
        MessageCheck check;
        QStringList* parts = nullptr; // set: `text` is a pattern, see expectMessageWith
        // Dialog
        std::function<int(QDialog&)> dialogScript;
        // File dialogs
        QString fileName;
        // Print dialog
        std::function<bool(QPrinter*)> printScript;
    };

    void addDialog(const QString& typeName, std::function<int(QDialog&)> script);
    ScriptedUser& add(Step step);
    // Takes the next step when it is of `kind`; otherwise reports the unexpected
    // `actual` step and returns nothing.
    std::optional<Step> take(Kind kind, const QString& actual);

    std::deque<Step> steps_;
    QStringList transcript_;
    UiBackend* previous_ = nullptr;
    int unexpected_ = 0;
};
