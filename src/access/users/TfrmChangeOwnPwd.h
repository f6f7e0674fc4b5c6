#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// "Şifrenizi Değiştiriniz": the new password of a user whose password was
// handed on by the administrator, typed twice. "Tamam" refuses an empty
// entry, two entries that differ and the password handed on, each with its
// message, and keeps the dialog open; otherwise it closes with Accepted and
// password() is the new one. "İptal" closes with Rejected.
//
//   TfrmChangeOwnPwd dialog(owner, handedOn);
//   dialog.EditYeniSifre->setText("yeni-1");
//   dialog.EditYeniSifreTekrar->setText("yeni-1");
//   dialog.BtnTamamClick(); // the result, or kStaysOpen while open
class TfrmChangeOwnPwd : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kStaysOpen = -1;

    TfrmChangeOwnPwd(QWidget* owner, QString handedOn);

    QString password() const;

    QLineEdit* EditYeniSifre = nullptr;       // masked
    QLineEdit* EditYeniSifreTekrar = nullptr; // masked
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnIptal = nullptr;

public slots:
    int BtnTamamClick();
    int BtnIptalClick();

private:
    int refuse(const QString& text, QLineEdit* field);

    QString handedOn_;
};
