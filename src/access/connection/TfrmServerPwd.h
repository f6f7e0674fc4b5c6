#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ShellContext;

// The server-password dialog "Sunucu Şifresi": asks for the password of the
// server administrator SYSDBA. "Tamam" makes the typed password the one in use
// for the rest of the run; it is written to the settings file only when the
// key SYSDBAPwd was missing at start-up or the connection test has just
// failed. An empty password is refused with a message and the dialog stays
// open (the server accepts none). The dialog has no cancel button; its close
// box changes nothing. Enter moves to the next control.
//
//   TfrmServerPwd dialog(shell);
//   Ui::exec(dialog);
class TfrmServerPwd : public QDialog
{
    Q_OBJECT

public:
    // What "Tamam" returns while the dialog stays open.
    static constexpr int kStaysOpen = -1;

    explicit TfrmServerPwd(ShellContext& shell);

    QLabel* LabelSunucuSifresi = nullptr;
    QLineEdit* EditSunucuSifresi = nullptr; // masked
    QPushButton* BtnTamam = nullptr;

public slots:
    // Stores the password as described above and closes with Accepted;
    // returns the result, or kStaysOpen for an empty password.
    int BtnTamamClick();

private:
    ShellContext& shell_;
};
