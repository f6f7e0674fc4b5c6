/*
 * Builds the forced password-change dialog and checks its two entries when Tamam is pressed. The
 * checks run in a fixed order: empty, then mismatch, then equal to the handed-on password. The
 * first failing check shows its message and returns kStaysOpen without closing. handedOn_ holds
 * the password the dialog was opened with and serves only that last check.
 */
#include "access/users/TfrmChangeOwnPwd.h"

#include "access/Cp1254Validator.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "widgets/EnterKeyNavigator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChangeOwnPwd::TfrmChangeOwnPwd(QWidget* owner, QString handedOn)
    : QDialog(owner)
    , handedOn_(std::move(handedOn))
{
    setObjectName(QStringLiteral("frmChangeOwnPwd"));
    setWindowTitle(QStringLiteral("Şifrenizi Değiştiriniz"));
    // Both fields share this setup: masked echo and a Cp1254Validator parented to the field
    // itself.
    auto masked = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setEchoMode(QLineEdit::Password);
        edit->setValidator(new Cp1254Validator(edit));
        return edit;
    };
    EditYeniSifre = masked("EditYeniSifre");
    EditYeniSifreTekrar = masked("EditYeniSifreTekrar");
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    for (QPushButton* b : {BtnTamam, BtnIptal})
        b->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Yeni Şifre"), EditYeniSifre);
    fields->addRow(QStringLiteral("Yeni Şifre (tekrar)"), EditYeniSifreTekrar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnIptal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(K::MustChangePassword, this));
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(BtnTamam, &QPushButton::clicked, this, &TfrmChangeOwnPwd::BtnTamamClick);
    connect(BtnIptal, &QPushButton::clicked, this, &TfrmChangeOwnPwd::BtnIptalClick);
    EnterKeyNavigator::install(this);
}

// Reads the field directly, so it holds the new password only once Tamam has accepted the dialog.
QString TfrmChangeOwnPwd::password() const { return EditYeniSifre->text(); }

int TfrmChangeOwnPwd::refuse(const QString& text, QLineEdit* field)
{
    Ui::message(this, K::Caption, text, Ui::Icon::Warning);
    field->setFocus();
    return kStaysOpen;
}

int TfrmChangeOwnPwd::BtnTamamClick()
{
    const QString typed = EditYeniSifre->text();
    if (typed.isEmpty())
        return refuse(K::EnterPassword, EditYeniSifre);
    if (typed != EditYeniSifreTekrar->text()) {
        // Only the confirmation is cleared and focused, so the first entry need not be typed
        // again.
        EditYeniSifreTekrar->clear();
        return refuse(K::NewPasswordsDiffer, EditYeniSifreTekrar);
    }
    // QString comparison is exact and case-sensitive, so a new password differing only in case
    // passes.
    if (typed == handedOn_)
        return refuse(K::NewPasswordSameAsHandedOn, EditYeniSifre);
    done(QDialog::Accepted);
    return QDialog::Accepted;
}

int TfrmChangeOwnPwd::BtnIptalClick()
{
    // A Rejected result makes AfterLogin roll back and report that the password was not changed.
    done(QDialog::Rejected);
    return QDialog::Rejected;
}
