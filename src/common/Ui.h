#pragma once

#include <QString>

class QDialog;
class QPrinter;
class QWidget;
class UiBackend;

// The one seam between the program and its user: every message box, modal
// dialog, file dialog, print dialog and beep goes through here. The program's
// main installs the production backend (widgets/ProductionUi); a test installs
// a scripted user (tests/support/ScriptedUser) that answers in order.
// Calling any of these with no backend installed throws std::logic_error.
namespace Ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// A message box. Texts use "\r\n" for line breaks (as in ConstantsUnt).
Answer message(QWidget* owner, const QString& caption, const QString& text, Icon icon = Icon::None,
               Buttons buttons = Buttons::Ok);
// A warning with one OK button and the caption "Dikkat".
void warn(QWidget* owner, const QString& text, Icon icon = Icon::Warning);
// A Yes/No question with the caption "Dikkat"; true for Yes.
bool ask(QWidget* owner, const QString& text, Icon icon = Icon::Question);

// A modal dialog or wizard: returns what QDialog::exec() returns (QDialog::Accepted = 1,
// QDialog::Rejected = 0).
int exec(QDialog& dialog);

// File dialogs; an empty text when the user cancels.
QString openFileName(QWidget* owner, const QString& caption = {}, const QString& dir = {},
                     const QString& filter = {});
QString saveFileName(QWidget* owner, const QString& caption = {}, const QString& dir = {},
                     const QString& filter = {});

// The print dialog for `printer`; true when the user accepts (the printer then
// holds the choices made).
bool printDialog(QPrinter* printer, QWidget* owner = nullptr);

void beep();

// Puts `backend` behind the seam (nullptr removes it); returns the one it replaces.
UiBackend* install(UiBackend* backend);
UiBackend* installed();

// Which answers a set of buttons offers.
bool offers(Buttons buttons, Answer answer);

} // namespace Ui

using Answer = Ui::Answer;

// What stands behind the seam.
class UiBackend
{
public:
    virtual ~UiBackend() = default;

    virtual Ui::Answer message(QWidget* owner, const QString& caption, const QString& text, Ui::Icon icon,
                               Ui::Buttons buttons) = 0;
    virtual int exec(QDialog& dialog) = 0;
    virtual QString openFileName(QWidget* owner, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* owner, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual bool printDialog(QPrinter* printer, QWidget* owner) = 0;
    virtual void beep() = 0;
};
