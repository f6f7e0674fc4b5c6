#include "invoicing/TfrmInvoiceSettingQuestionDialog.h"

#include "common/ConstantsUnt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInvoiceSettingQuestionDialog::TfrmInvoiceSettingQuestionDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(K::Caption);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QString(K::InvoiceFirstRunQuestion).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    layout->addWidget(Label1);
    CheckBox1 = new QCheckBox(QStringLiteral("Bu diyaloğu bir daha gösterme!..."));
    layout->addWidget(CheckBox1);
    auto* buttons = new QHBoxLayout;
    BtnEvet = new QPushButton(QStringLiteral("Evet"));
    BtnHayir = new QPushButton(QStringLiteral("Hayır"));
    buttons->addStretch();
    buttons->addWidget(BtnEvet);
    buttons->addWidget(BtnHayir);
    layout->addLayout(buttons);
    BtnEvet->setDefault(true);
    connect(BtnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnHayir, &QPushButton::clicked, this, &QDialog::reject);
}
