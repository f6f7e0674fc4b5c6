#include "reports/office/TfrmChooseDateRange.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDateTimeEdit* picker(QWidget* parent)
{
    auto* p = new QDateTimeEdit(parent);
    p->setCalendarPopup(true);
    // The day in the program's short form with the time: dd.MM.yyyy HH:mm on a Turkish machine.
    p->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"))
                            ? QLocale().dateFormat(QLocale::ShortFormat) + QStringLiteral(" HH:mm")
                            : QStringLiteral("dd.MM.yyyy HH:mm"));
    return p;
}

} // namespace

TfrmChooseDateRange::TfrmChooseDateRange(QWidget* parent)
    : QDialog(parent)
    , start_(picker(this))
    , end_(picker(this))
    , all_(new QCheckBox(QStringLiteral("Tamamını Raporla"), this))
{
    setWindowTitle(QStringLiteral("Tarih Aralığı Seç"));
    auto* form = new QFormLayout;
    auto* startLabel = new QLabel(QStringLiteral("&Başlangıç Tarihi/Saati"), this);
    startLabel->setBuddy(start_);
    auto* endLabel = new QLabel(QStringLiteral("Bitiş T&arihi/Saati"), this);
    endLabel->setBuddy(end_);
    form->addRow(startLabel, start_);
    form->addRow(endLabel, end_);
    form->addRow(QString(), all_);

    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TfrmChooseDateRange::setDefaults(const QDateTime& now)
{
    start_->setDateTime(now);
    end_->setDateTime(now.addDays(30));
}

QDate TfrmChooseDateRange::startDay() const
{
    return start_->date();
}

QDate TfrmChooseDateRange::endDay() const
{
    return end_->date();
}

bool TfrmChooseDateRange::reportAll() const
{
    return all_->isChecked();
}
