#pragma once

#include <QDialog>

class DBLookupComboBox;
class QLineEdit;
class QPushButton;
class ShellContext;

// The login dialog "Giriş Yap": the user picks his name from the user table
// (IBDataSetUsers through DSUsers) and types his password. Closing it with
// "Tamam" tries the login: the main connection IBDBVOXA is connected again
// with the user's own server account and his role (YONETICI for USR_ADMIN 1,
// KULLANICI for 0). The server decides; a refused try says so, puts the main
// connection back in SYSDBA mode and keeps the dialog open for another try.
// Closing it any other way disconnects the main connection and leaves
// nobody logged in.
//
// The list always shows the user "Tamam" tries: the row IBDataSetUsers stands
// on (the first one until a name is picked), also after a failed try.
//
//   TfrmLogin dialog(shell);
//   dialog.pickUser("AYSE");
//   dialog.EditSifre->setText("gizli");
//   dialog.ButtonOKClick();   // Accepted once logged in, kStaysOpen after a refused try
class TfrmLogin : public QDialog
{
    Q_OBJECT

public:
    // What the button slots return while the dialog stays open.
    static constexpr int kStaysOpen = -1;

    explicit TfrmLogin(ShellContext& shell);

    DBLookupComboBox* DBLookupComboBoxKULLANICIADI = nullptr;
    QLineEdit* EditSifre = nullptr; // masked
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCANCEL = nullptr;

    // Picks the name in the list as the user would; false when it is not listed.
    bool pickUser(const QString& name);

    // Closing runs the login attempt (Accepted) or the cancellation (anything
    // else); a refused login keeps the dialog open.
    void done(int result) override;

public slots:
    // "Tamam" / "İptal": the dialog's result once closed, kStaysOpen otherwise.
    int ButtonOKClick();
    int ButtonCANCELClick();
    // Focuses the user list.
    void FormShow();
    // A row of the list was picked: the user table stands on that user.
    void DBLookupComboBoxKULLANICIADIChange(int row);

protected:
    void showEvent(QShowEvent* event) override;
    // The login attempt or the cancellation; true when the dialog may close.
    bool FormCloseQuery(int result);

private:
    bool tryLogin();
    void cancelLogin();
    void showCurrentUser();

    ShellContext& shell_;
    bool closed_ = false;
};
