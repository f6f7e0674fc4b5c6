/*
 * Forwards each user-facing call to the single backend held in g_backend, which starts as nullptr;
 * backend() throws std::logic_error naming the call when none is installed. install swaps the
 * pointer and returns the old one, so a caller can put a scripted backend in place and restore the
 * previous one later. Nothing here owns or deletes a backend, so it must stay alive while
 * installed. warn and ask reduce to message with caption K::Caption and a fixed button set.
 */
#include "common/Ui.h"

#include "common/ConstantsUnt.h"

#include <stdexcept>
#include <string>

namespace {

UiBackend* g_backend = nullptr;

UiBackend& backend(const char* what)
{
    if (!g_backend)
        throw std::logic_error(std::string("Ui::") + what + ": no user interface backend is installed");
    return *g_backend;
}

} // namespace

Ui::Answer Ui::message(QWidget* owner, const QString& caption, const QString& text, Icon icon, Buttons buttons)
{
    return backend("message").message(owner, caption, text, icon, buttons);
}

void Ui::warn(QWidget* owner, const QString& text, Icon icon)
{
    message(owner, K::Caption, text, icon, Buttons::Ok);
}

bool Ui::ask(QWidget* owner, const QString& text, Icon icon)
{
    // No, and any answer a backend gives other than Yes, counts as false.
    return message(owner, K::Caption, text, icon, Buttons::YesNo) == Answer::Yes;
}

int Ui::exec(QDialog& dialog) { return backend("exec").exec(dialog); }

QString Ui::openFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter)
{
    return backend("openFileName").openFileName(owner, caption, dir, filter);
}

QString Ui::saveFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter)
{
    return backend("saveFileName").saveFileName(owner, caption, dir, filter);
}

bool Ui::printDialog(QPrinter* printer, QWidget* owner) { return backend("printDialog").printDialog(printer, owner); }

void Ui::beep() { backend("beep").beep(); }

UiBackend* Ui::install(UiBackend* b)
{
    UiBackend* previous = g_backend;
    g_backend = b;
    return previous;
}

UiBackend* Ui::installed() { return g_backend; }

bool Ui::offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    }
    // Reached only for a Buttons value outside the four enumerators, for example one cast from an
    // integer.
    return false;
}
