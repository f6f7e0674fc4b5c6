#include "schedule/office/TfrmAlarmWindow.h"

#include "common/RegionalFormats.h"
#include "common/Ui.h"
#include "schedule/component/Appointment.h"
#include "schedule/office/AppointmentChecks.h"
#include "widgets/WidgetErrors.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

TfrmAlarmWindow::TfrmAlarmWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAlarmWindow"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto row = [this](QWidget* a, QWidget* b) {
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch();
        return box;
    };
    auto date = [this] {
        auto* e = new QDateEdit(this);
        e->setCalendarPopup(true);
        e->setDisplayFormat(RegionalFormats::dateFormat());
        return e;
    };
    auto time = [this] {
        auto* e = new QTimeEdit(this);
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        return e;
    };
    DTPStartDate = date();
    DTPStartTime = time();
    DTPEndDate = date();
    DTPEndTime = time();
    form->addRow(QStringLiteral("&Başlangıç Tarihi/Saati"), row(DTPStartDate, DTPStartTime));
    form->addRow(QStringLiteral("Bitiş T&arihi/Saati"), row(DTPEndDate, DTPEndTime));

    CheckBoxAlarm = new QCheckBox(QStringLiteral("&Hatırlatıcı"), this);
    EditAdvance = new QLineEdit(QStringLiteral("0"), this);
    EditAdvance->setReadOnly(true);
    EditAdvance->setMaximumWidth(48);
    UpDownAdvance = new QSpinBox(this);
    UpDownAdvance->setRange(0, 60);
    UpDownAdvance->setMaximumWidth(20);
    auto* alarmRow = new QWidget(this);
    auto* h = new QHBoxLayout(alarmRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(CheckBoxAlarm);
    h->addWidget(EditAdvance);
    h->addWidget(UpDownAdvance);
    h->addWidget(new QLabel(QStringLiteral("dakika önce"), this));
    h->addStretch();
    form->addRow(QString(), alarmRow);
    EditDescription = new QLineEdit(this);
    form->addRow(QStringLiteral("&Tanım:"), EditDescription);
    CheckBoxSeen = new QCheckBox(QStringLiteral("&Görüldü"), this);
    form->addRow(QString(), CheckBoxSeen);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmAlarmWindow::BtnOkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(DTPStartTime, &QTimeEdit::timeChanged, this, [this](QTime t) { DTPEndTime->setTime(t.addSecs(15 * 60)); });
    connect(UpDownAdvance, &QSpinBox::valueChanged, this,
            [this](int minutes) { EditAdvance->setText(QString::number(minutes)); });
}

void TfrmAlarmWindow::showAppointment(Appointment& appt)
{
    appt_ = &appt;
    setWindowTitle(appt.schedName());
    DTPStartDate->setDate(appt.startDate());
    DTPStartTime->setTime(appt.startTime());
    DTPEndDate->setDate(appt.endDate());
    DTPEndTime->setTime(appt.endTime());
    CheckBoxAlarm->setChecked(appt.alarmEnabled());
    CheckBoxSeen->setChecked(appt.alarmSeen() == 1);
    UpDownAdvance->setValue(appt.alarmAdvance());
    EditAdvance->setText(QString::number(appt.alarmAdvance()));
    EditDescription->setText(appt.description());
}

void TfrmAlarmWindow::BtnOkClick()
{
    const QDateTime start(DTPStartDate->date(), DTPStartTime->time());
    const QDateTime end(DTPEndDate->date(), DTPEndTime->time());
    const QString problem = AppointmentChecks::problem(start, end, EditDescription->text());
    if (!problem.isEmpty()) {
        Ui::warn(this, problem);
        return;
    }
    // A write-back that fails keeps the window open with what the user entered.
    const bool stored = !appt_ || WidgetErrors::guarded([this, start, end] {
        appt_->beginUpdate();
        appt_->setStartEnd(start.date(), start.time(), end.date(), end.time());
        appt_->setAlarmEnabled(CheckBoxAlarm->isChecked());
        appt_->setAlarmAdvance(EditAdvance->text().toInt());
        appt_->setDescription(EditDescription->text());
        appt_->setAlarmSeen(CheckBoxSeen->isChecked() ? 1 : 0);
        appt_->endUpdate();
    });
    if (stored)
        accept();
}
