/*
 * Turns Enter into a Tab-like step through the controls of one top-level window. The navigator is
 * parented to that window, so it goes with it. It filters every key press in the application,
 * because presses reach the focused child rather than the window. Only an unmodified Enter on a
 * widget of that window is handled: a focused push button is clicked, an editable multi-line
 * editor keeps the key, and any other widget moves the focus on through focusNextControl().
 */
#include "widgets/EnterKeyNavigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

EnterKeyNavigator* EnterKeyNavigator::install(QWidget* window)
{
    // window() lifts any child to its top-level window, so the check in eventFilter() against
    // widget->window() matches.
    return new EnterKeyNavigator(window->window());
}

EnterKeyNavigator::EnterKeyNavigator(QWidget* window)
    : QObject(window)
    , window_(window)
{
    // Key events go to the focused control, not to the window: watch them
    // on their way through the application, like a form's key preview.
    qApp->installEventFilter(this);
}

bool EnterKeyNavigator::focusNextControl(QWidget* window)
{
    QWidget* start = window->focusWidget();
    if (!start)
        start = window;
    // The focus chain is circular, so the walk stops once it is back at start; with no candidate
    // it returns false instead of looping.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w->window() != window)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->focusProxy())
            continue;
        w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

bool EnterKeyNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // window_ is a QPointer, so once the window is gone it reads null and every event passes
    // untouched.
    if (event->type() != QEvent::KeyPress || !window_ || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // The keypad flag is masked out so that keypad Enter counts as unmodified, while Shift+Enter
    // or Ctrl+Enter pass on to the widget.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_)
        return false;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(widget); memo && !memo->isReadOnly())
        return false;
    if (const auto* memo = qobject_cast<QTextEdit*>(widget); memo && !memo->isReadOnly())
        return false;
    // The press is consumed even when no next control exists, so the focused widget never sees
    // Enter.
    focusNextControl(window_);
    return true;
}
