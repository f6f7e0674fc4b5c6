#include "schedule/office/TfrmPromptForAddingAnniversary.h"

#include "widgets/EnterKeyNavigator.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmPromptForAddingAnniversary::TfrmPromptForAddingAnniversary(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmPromptForAddingAnniversary"));
    setWindowTitle(QStringLiteral("Yıldönümü Ekle"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Lütfen Yıldönümü Tipini Seçiniz"), this);
    auto* choices = new QVBoxLayout(group);
    RadioClient = new QRadioButton(QStringLiteral("Müşteri yıldönümü"), group);
    RadioContactPerson = new QRadioButton(QStringLiteral("Müşteri temas kişisi doğum günü"), group);
    RadioTranslator = new QRadioButton(QStringLiteral("Tercüman doğum günü"), group);
    for (QRadioButton* r : {RadioClient, RadioContactPerson, RadioTranslator})
        choices->addWidget(r);
    RadioClient->setChecked(true);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    EnterKeyNavigator::install(this);
}

CalendarEditors::Anniversary TfrmPromptForAddingAnniversary::chosen() const
{
    if (RadioContactPerson->isChecked())
        return CalendarEditors::Anniversary::ContactPerson;
    if (RadioTranslator->isChecked())
        return CalendarEditors::Anniversary::Translator;
    return CalendarEditors::Anniversary::Client;
}

void TfrmPromptForAddingAnniversary::choose(CalendarEditors::Anniversary kind)
{
    switch (kind) {
    case CalendarEditors::Anniversary::Client:
        RadioClient->setChecked(true);
        break;
    case CalendarEditors::Anniversary::ContactPerson:
        RadioContactPerson->setChecked(true);
        break;
    case CalendarEditors::Anniversary::Translator:
        RadioTranslator->setChecked(true);
        break;
    }
}
