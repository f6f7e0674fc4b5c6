#pragma once

#include "common/Ui.h"

// The real user: message boxes with Turkish buttons, modal dialogs, the file and
// print dialogs of the platform, the system beep. The program's main installs one
// for the whole run:  ProductionUi ui; Ui::install(&ui);
class ProductionUi final : public UiBackend
{
public:
    Ui::Answer message(QWidget* owner, const QString& caption, const QString& text, Ui::Icon icon,
                       Ui::Buttons buttons) override;
    int exec(QDialog& dialog) override;
    QString openFileName(QWidget* owner, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString saveFileName(QWidget* owner, const QString& caption, const QString& dir,
                         const QString& filter) override;
    bool printDialog(QPrinter* printer, QWidget* owner) override;
    void beep() override;
};
