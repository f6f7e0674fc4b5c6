#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class ServerAccounts;
class ShellContext;

// The user dialog "Kullanıcı Ekle" of the user wizard: adds a user
// (Mode::Add) or changes one (Mode::Change), on the server (account, password,
// role YONETICI or KULLANICI) and in the user table (name, password digest,
// administrator flag) together, through the wizard's server session.
//
// The name is folded to upper-case ASCII as it is typed ("şükrü çığ" becomes
// "SUKRU CIG"). An empty name or password, or a name the server or the user
// table cannot take, is refused with a message and the dialog stays open;
// nothing is written then. A name that exists (add) or does not exist
// (change) on the server is refused and the dialog closes. Whatever the
// outcome, the main connection is dropped afterwards (the wizard ends with
// the restart question).
//
//   TfrmAddUser dialog(shell, service, TfrmAddUser::Mode::Add);
//   dialog.EditKullanici->setText("AYSE");
//   dialog.EditSifre->setText("gizli");
//   dialog.btnEkle_DegistirClick();   // Accepted when closed, kStaysOpen otherwise
class TfrmAddUser : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kStaysOpen = -1;
    enum class Mode { Add, Change };

    TfrmAddUser(ShellContext& shell, ServerAccounts& service, Mode mode);

    QLineEdit* EditKullanici = nullptr;
    QLineEdit* EditSifre = nullptr; // masked
    QCheckBox* CheckBoxYonetici = nullptr;
    QPushButton* btnEkle_Degistir = nullptr;

    // FormShow, then the dialog modally (Ui::exec).
    int showModal();

    // Upper-case ASCII: ç→C, ğ→G, ı/i→I, ö→O, ş→S, ü→U (either case), a-z→A-Z;
    // every other character unchanged.
    static QString FoldUserName(const QString& text);

public slots:
    // The button reads "Ekle" in add mode, "Değiştir" in change mode.
    void FormShow();
    // Folds what was typed into the name field.
    void EditKullaniciKeyPress();
    // Adds or changes the user; the dialog's result once closed, kStaysOpen otherwise.
    int btnEkle_DegistirClick();

private:
    // Refuses an empty or unusable name with a message; true when it may be used.
    bool checkName(const QString& name);
    // False, with the message and the focus on the password, when it is empty.
    bool passwordGiven(const QString& password);
    void addUser(const QString& name, const QString& password, bool admin);
    void changeUser(const QString& name, const QString& password, bool admin);
    void writeRow(bool insert, const QString& name, const QString& password, bool admin);

    Mode mode_;
    ShellContext& shell_;
    ServerAccounts& service_;
    bool keepOpen_ = false;
};
