#include "schedule/office/AppointmentWizard.h"

#include "common/RegionalFormats.h"
#include "common/Ui.h"
#include "db/dataset/Dataset.h"
#include "schedule/component/Appointment.h"
#include "schedule/office/AppointmentChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

const QString AppointmentWizard::AddingCaption = QStringLiteral("Randevu/Hatırlatıcı ekle");
const QString AppointmentWizard::EditingCaption = QStringLiteral("Randevuyu/Hatırlatıcıyı düzenle");
const QString AppointmentWizard::FillThisField = QStringLiteral("Lütfen bu alanı doldurunuz!...");

namespace {

QWidget* pair(QWidget* parent, QWidget* a, QWidget* b)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(a);
    row->addWidget(b);
    row->addStretch();
    return box;
}

} // namespace

AppointmentWizard::AppointmentWizard(const AppointmentWizardTexts& texts, QWidget* parent)
    : WizardDialog(parent)
{
    setWindowTitle(texts.title);
    welcome_ = addWelcomePage(QStringLiteral("Hoş Geldiniz!"), texts.welcome);
    JvWizardInteriorPageAddEditDeleteAppt = addInteriorPage(texts.editTitle, texts.editTitle);
    JvWizardInteriorPageAddEditDeleteAppt->setObjectName(QStringLiteral("JvWizardInteriorPageAddEditDeleteAppt"));
    closing_ = addClosingPage();
    closing_->setVisibleButtons(WizardButton::Back | WizardButton::Finish | WizardButton::Cancel);

    QWidget* body = JvWizardInteriorPageAddEditDeleteAppt->body();
    auto* form = new QFormLayout(body);
    const QString dateFormat = RegionalFormats::dateFormat();
    auto dateEdit = [&](const char* name) {
        auto* e = new QDateEdit(body);
        e->setObjectName(QLatin1String(name));
        e->setCalendarPopup(true);
        e->setDisplayFormat(dateFormat);
        return e;
    };
    auto timeEdit = [&](const char* name) {
        auto* e = new QTimeEdit(body);
        e->setObjectName(QLatin1String(name));
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        return e;
    };
    DTPStartDate = dateEdit("DTPStartDate");
    DTPStartTime = timeEdit("DTPStartTime");
    DTPEndDate = dateEdit("DTPEndDate");
    DTPEndTime = timeEdit("DTPEndTime");
    form->addRow(QStringLiteral("&Başlangıç Tarihi/Saati"), pair(body, DTPStartDate, DTPStartTime));
    form->addRow(QStringLiteral("Bitiş T&arihi/Saati"), pair(body, DTPEndDate, DTPEndTime));

    CheckBoxAlarm = new QCheckBox(QStringLiteral("&Hatırlatıcı"), body);
    EditAdvance = new QLineEdit(QStringLiteral("15"), body);
    EditAdvance->setReadOnly(true);
    EditAdvance->setMaximumWidth(48);
    UpDownAdvance = new QSpinBox(body);
    UpDownAdvance->setRange(0, 60);
    UpDownAdvance->setSingleStep(1);
    UpDownAdvance->setValue(15);
    UpDownAdvance->setMaximumWidth(20);
    UpDownAdvance->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    auto* alarmRow = new QWidget(body);
    auto* alarmLayout = new QHBoxLayout(alarmRow);
    alarmLayout->setContentsMargins(0, 0, 0, 0);
    alarmLayout->addWidget(CheckBoxAlarm);
    alarmLayout->addWidget(EditAdvance);
    alarmLayout->addWidget(UpDownAdvance);
    alarmLayout->addWidget(new QLabel(QStringLiteral("dakika önce"), body));
    alarmLayout->addStretch();
    form->addRow(QString(), alarmRow);

    EditDescription = new QLineEdit(body);
    EditDescription->setObjectName(QStringLiteral("EditDescription"));
    form->addRow(QStringLiteral("&Tanım:"), EditDescription);
    CheckBoxSeen = new QCheckBox(QStringLiteral("&Görüldü"), body);
    form->addRow(QString(), CheckBoxSeen);
    LabelPerson = new QLabel(texts.personLabel, body);
    ComboPerson = new QComboBox(body);
    ComboPerson->setObjectName(QStringLiteral("ComboPerson"));
    form->addRow(LabelPerson, ComboPerson);
    CheckBoxDelete = new QCheckBox(QStringLiteral("Bu randevuyu sil!..."), body);
    form->addRow(QString(), CheckBoxDelete);

    // The end follows the start: the same day, a quarter of an hour later.
    connect(DTPStartDate, &QDateEdit::dateChanged, this, [this](QDate d) { DTPEndDate->setDate(d); });
    connect(DTPStartTime, &QTimeEdit::timeChanged, this, [this](QTime t) { DTPEndTime->setTime(t.addSecs(15 * 60)); });
    connect(UpDownAdvance, &QSpinBox::valueChanged, this,
            [this](int minutes) { EditAdvance->setText(QString::number(minutes)); });

    JvWizardInteriorPageAddEditDeleteAppt->setOnExitPage([this](WizardPageChange& c) { checkEditPage(c); });
}

void AppointmentWizard::setPersons(Dataset& persons, const QString& shown, const QString& key, const QString& missing)
{
    missingPerson_ = missing;
    ComboPerson->clear();
    ComboPerson->setToolTip(missing);
    if (!persons.active())
        persons.open();
    persons.fetchAll();
    const int shownIndex = persons.fieldByName(shown)->index();
    const int keyIndex = persons.fieldByName(key)->index();
    for (int row = 0; row < persons.recordCount(); ++row)
        ComboPerson->addItem(persons.rowValue(row, shownIndex).toString(), persons.rowValue(row, keyIndex));
    ComboPerson->setCurrentIndex(-1);
}

qint64 AppointmentWizard::personKey() const
{
    return ComboPerson->currentIndex() < 0 ? 0 : ComboPerson->currentData().toLongLong();
}

void AppointmentWizard::choosePerson(qint64 key)
{
    ComboPerson->setCurrentIndex(key == 0 ? -1 : ComboPerson->findData(key));
}

void AppointmentWizard::fillFrom(const Appointment& appt)
{
    setStart(appt.start());
    setEnd(appt.end());
    CheckBoxAlarm->setChecked(appt.alarmEnabled());
    // An acknowledged reminder stays acknowledged when the entry is edited.
    CheckBoxSeen->setChecked(appt.alarmSeen() == 1);
    UpDownAdvance->setValue(appt.alarmAdvance());
    EditAdvance->setText(QString::number(appt.alarmAdvance()));
    EditDescription->setText(appt.description());
    choosePerson(appt.personID());
}

void AppointmentWizard::writeTo(Appointment& appt) const
{
    appt.setStartEnd(DTPStartDate->date(), DTPStartTime->time(), DTPEndDate->date(), DTPEndTime->time());
    appt.setAlarmEnabled(CheckBoxAlarm->isChecked());
    appt.setAlarmAdvance(EditAdvance->text().toInt());
    appt.setDescription(EditDescription->text());
    appt.setAlarmSeen(CheckBoxSeen->isChecked() ? 1 : 0);
    appt.setPersonID(personKey());
}

QDateTime AppointmentWizard::start() const { return QDateTime(DTPStartDate->date(), DTPStartTime->time()); }
QDateTime AppointmentWizard::end() const { return QDateTime(DTPEndDate->date(), DTPEndTime->time()); }

void AppointmentWizard::setStart(const QDateTime& start)
{
    DTPStartDate->setDate(start.date());
    DTPStartTime->setTime(start.time());
}

void AppointmentWizard::setEnd(const QDateTime& end)
{
    DTPEndDate->setDate(end.date());
    DTPEndTime->setTime(end.time());
}

bool AppointmentWizard::deleteTicked() const { return CheckBoxDelete->isChecked(); }

void AppointmentWizard::checkEditPage(WizardPageChange& change)
{
    if (!change.forward || deleteTicked())
        return;
    auto refuse = [&](const QString& message, QWidget* focus) {
        Ui::warn(this, message);
        focus->setFocus();
        change.refuse();
    };
    if (EditDescription->text().trimmed().isEmpty())
        return refuse(FillThisField, EditDescription);
    if (personKey() == 0)
        return refuse(missingPerson_, ComboPerson);
    const QString problem = AppointmentChecks::problem(start(), end(), EditDescription->text());
    if (!problem.isEmpty())
        refuse(problem, problem == AppointmentChecks::EndBeforeStart ? static_cast<QWidget*>(DTPEndTime)
                                                                       : EditDescription);
}
