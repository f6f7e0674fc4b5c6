/*
 * Implements UiBackend with Qt's own dialogs. message builds a QMessageBox with custom-labelled
 * push buttons and maps the clicked button back to a Ui::Answer. The other methods pass straight
 * through to QDialog::exec, QFileDialog, QPrintDialog and QApplication::beep.
 */
#include "widgets/ProductionUi.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <vector>

namespace {

QMessageBox::Icon boxIcon(Ui::Icon icon)
{
    switch (icon) {
    case Ui::Icon::None:
        return QMessageBox::NoIcon;
    case Ui::Icon::Information:
        return QMessageBox::Information;
    case Ui::Icon::Warning:
        return QMessageBox::Warning;
    case Ui::Icon::Error:
        return QMessageBox::Critical;
    case Ui::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::NoIcon;
}

struct ButtonSpec
{
    Ui::Answer answer;
    QString text;
    QMessageBox::ButtonRole role;
};

// The order of the returned list matters: message makes the first entry the default and the last
// the escape choice.
std::vector<ButtonSpec> buttonsOf(Ui::Buttons buttons)
{
    const ButtonSpec ok{Ui::Answer::Ok, QStringLiteral("Tamam"), QMessageBox::AcceptRole};
    const ButtonSpec cancel{Ui::Answer::Cancel, QStringLiteral("İptal"), QMessageBox::RejectRole};
    const ButtonSpec yes{Ui::Answer::Yes, QStringLiteral("Evet"), QMessageBox::YesRole};
    const ButtonSpec no{Ui::Answer::No, QStringLiteral("Hayır"), QMessageBox::NoRole};
    switch (buttons) {
    case Ui::Buttons::Ok:
        return {ok};
    case Ui::Buttons::OkCancel:
        return {ok, cancel};
    case Ui::Buttons::YesNo:
        return {yes, no};
    case Ui::Buttons::YesNoCancel:
        return {yes, no, cancel};
    }
    // Any unlisted value falls back to a lone OK button.
    return {ok};
}

} // namespace

Ui::Answer ProductionUi::message(QWidget* owner, const QString& caption, const QString& text, Ui::Icon icon,
                                 Ui::Buttons buttons)
{
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    // Plain text format shows any markup-like characters literally.
    box.setTextFormat(Qt::PlainText);
    // The system's texts break lines with CR LF.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setIcon(boxIcon(icon));

    const auto specs = buttonsOf(buttons);
    std::vector<QPushButton*> created;
    for (const auto& spec : specs)
        created.push_back(box.addButton(spec.text, spec.role));
    // The first button is the default; closing the box chooses the last (OK, No or Cancel).
    box.setDefaultButton(created.front());
    // For YesNoCancel, Enter presses Yes and Esc or the close box choose Cancel.
    box.setEscapeButton(created.back());

    box.exec();
    // The clicked button is matched against the created ones. If none matches, the last answer is
    // returned, the same one the escape button gives.
    for (size_t i = 0; i < created.size(); ++i)
        if (box.clickedButton() == created[i])
            return specs[i].answer;
    return specs.back().answer;
}

int ProductionUi::exec(QDialog& dialog) { return dialog.exec(); }

QString ProductionUi::openFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter)
{
    // QFileDialog returns an empty string when the user cancels; callers test for that.
    return QFileDialog::getOpenFileName(owner, caption, dir, filter);
}

QString ProductionUi::saveFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(owner, caption, dir, filter);
}

bool ProductionUi::printDialog(QPrinter* printer, QWidget* owner)
{
    QPrintDialog dialog(printer, owner);
    // Only Accepted counts; any other result is false.
    return dialog.exec() == QDialog::Accepted;
}

void ProductionUi::beep() { QApplication::beep(); }
