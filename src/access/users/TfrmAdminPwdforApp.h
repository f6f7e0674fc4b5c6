#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ShellContext;

// The administrator-password dialog "Yazılımın Yönetici Şifresi", in two modes
// chosen by AppState::AdminPwdCreateMode:
//
// - create: a non-empty entry becomes the application's administrator
//   password (its digest is written to AdminPwdforApp) and the dialog closes
//   with Accepted, whichever button was used; an empty entry changes nothing;
// - check: the entry's digest is compared with AdminPwdforApp of the settings
//   file; a match switches administrator mode on and keeps the digest in
//   VerifiedAdminPwd, a mismatch says so and closes with Rejected.
//
// The evaluation runs whenever the dialog closes (either button, the close
// box, Esc), so a script that presses a button gets the whole behaviour:
//
//   TfrmAdminPwdforApp dialog(shell);
//   dialog.EdtAdminPwdforApp->setText("gizli-1");
//   dialog.BtnTamamClick();        // the result after the evaluation
//
// "İptal" also marks a restart as due. Enter moves to the next control.
class TfrmAdminPwdforApp : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAdminPwdforApp(ShellContext& shell);

    QLabel* LabelAdminPwdforApp = nullptr;
    QLineEdit* EdtAdminPwdforApp = nullptr; // masked
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnIptal = nullptr;

    // Closes with the result the evaluation gives (see above).
    void done(int result) override;

public slots:
    // "Tamam": closes (Accepted before the evaluation); returns the final result.
    int BtnTamamClick();
    // "İptal": a restart becomes due, then closes (Rejected before the evaluation).
    int BtnIptalClick();

protected:
    // The evaluation: returns the result the dialog closes with.
    int FormCloseQuery(int result);

private:
    ShellContext& shell_;
};
