#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ShellContext;

// The administrator-password dialog "Yazılımın Yönetici Şifresi", in two modes
// chosen by AppState::AdminPwdCreateMode:
//
// - create (AdminPwdCreateMode while no password exists in this run): the
//   password is typed twice, into EdtAdminPwdforApp and its confirmation
//   EdtAdminPwdforAppConfirm. "Tamam" with an empty entry, or with two
//   entries that differ, says so and keeps the dialog open. Two equal
//   entries become the application's administrator password (its digest is
//   written to AdminPwdforApp) and the dialog closes with Accepted, whichever
//   button was used; "İptal" with an empty entry closes with Rejected;
// - check (every other time, also later in a run that created the password):
//   the entry is checked against the digest in AdminPwdforApp of the settings
//   file (PasswordDigest); a match switches administrator mode on and keeps
//   the digest in VerifiedAdminPwd, a mismatch says so and closes with
//   Rejected. A digest of an earlier version (unsalted SHA-1) is replaced in
//   the file by the present form at its first match. "Tamam"
//   with an empty entry asks for the password and keeps the dialog open.
//
// The confirmation field is shown in create mode only.
//
// The evaluation runs whenever the dialog closes (either button, the close
// box, Esc), so a script that presses a button gets the whole behaviour:
//
//   TfrmAdminPwdforApp dialog(shell);
//   dialog.EdtAdminPwdforApp->setText("gizli-1");
//   dialog.EdtAdminPwdforAppConfirm->setText("gizli-1"); // create mode
//   dialog.BtnTamamClick();        // the result after the evaluation, kStaysOpen while open
//
// "İptal" also marks a restart as due. Enter moves to the next control.
class TfrmAdminPwdforApp : public QDialog
{
    Q_OBJECT

public:
    // What the button slots return while the dialog stays open.
    static constexpr int kStaysOpen = -1;

    explicit TfrmAdminPwdforApp(ShellContext& shell);

    // Whether the dialog creates the password (see above).
    bool createMode() const;

    QLabel* LabelAdminPwdforApp = nullptr;
    QLineEdit* EdtAdminPwdforApp = nullptr; // masked
    QLabel* LabelAdminPwdforAppConfirm = nullptr;
    QLineEdit* EdtAdminPwdforAppConfirm = nullptr; // masked; create mode only
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnIptal = nullptr;

    // Closes with the result the evaluation gives (see above).
    void done(int result) override;

public slots:
    // "Tamam": closes (Accepted before the evaluation); returns the final
    // result, or kStaysOpen when the entry was refused.
    int BtnTamamClick();
    // "İptal": a restart becomes due, then closes (Rejected before the evaluation).
    int BtnIptalClick();

protected:
    // The evaluation: returns the result the dialog closes with, or
    // kStaysOpen when it keeps the dialog open.
    int FormCloseQuery(int result);

private:
    // Refuses an entry with `text`, focusing `field`.
    int refuse(const QString& text, QLineEdit* field);

    ShellContext& shell_;
    bool closed_ = false;
};
