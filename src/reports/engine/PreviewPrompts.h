#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The modal steps of the preview: the print dialog, the page setup, the file
// dialogs and the notice that something could not be done. Each is one small
// virtual function, so a scripted run can answer them instead of a person.
class PreviewPrompts
{
public:
    virtual ~PreviewPrompts() = default;

    // Shows the print dialog for the printer (the default printer at first).
    virtual bool askPrinter(QPrinter& printer, QWidget* parent);
    virtual bool askPageSetup(QPrinter& printer, QWidget* parent);
    // Empty when the user cancelled.
    virtual QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                    const QString& filter);
    virtual QString askOpenFileName(QWidget* parent, const QString& caption, const QString& filter);
    virtual void tell(QWidget* parent, const QString& text);

    // The prompts that show the real dialogs.
    static PreviewPrompts& standard();
};
