/*
 * Shows the preview's modal prompts with the standard Qt dialogs. The print and page setup dialogs
 * edit the printer passed in, the file dialogs return the chosen path, and tell() shows a warning
 * box. standard() returns one shared instance for code that wants the real dialogs.
 */
#include "reports/engine/PreviewPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

bool PreviewPrompts::askPrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    // The page range and current page choices are offered. On an accepted return, the caller reads
    // the user's choices from the printer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    return dialog.exec() == QDialog::Accepted;
}

bool PreviewPrompts::askPageSetup(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Sayfa Ayarları"));
    return dialog.exec() == QDialog::Accepted;
}

QString PreviewPrompts::askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                        const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString PreviewPrompts::askOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

void PreviewPrompts::tell(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QStringLiteral("Dikkat"), text);
}

PreviewPrompts& PreviewPrompts::standard()
{
    static PreviewPrompts prompts;
    return prompts;
}
