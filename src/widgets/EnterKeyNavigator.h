#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Key preview for a window: the Enter key (main or keypad) moves the input
// focus to the next control of the window, as Tab does, and is not passed on
// to the control that had the focus (a dialog's default button is not
// pressed from a field). Two controls keep their own meaning of Enter: a
// focused push button is pressed, and a multi-line memo that can be edited
// starts a new line. Other windows, such as a combo box's open list or a
// nested dialog, are left alone.
class EnterKeyNavigator : public QObject
{
    Q_OBJECT

public:
    // Installs the preview on window; it lives as long as the window.
    static EnterKeyNavigator* install(QWidget* window);

    // Moves the focus of window to the next control in the tab chain that
    // takes focus by Tab, is visible and enabled; false if there is none.
    static bool focusNextControl(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterKeyNavigator(QWidget* window);

    QPointer<QWidget> window_;
};
