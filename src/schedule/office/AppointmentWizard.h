#pragma once

#include "widgets/WizardDialog.h"

#include <QDateTime>
#include <QString>

class Appointment;
class Dataset;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

// What tells the three appointment editors apart.
struct AppointmentWizardTexts
{
    QString title;        // the wizard's title
    QString welcome;      // welcome page subtitle
    QString editTitle;    // edit page title and subtitle
    QString personLabel;  // label of the person list
};

// An appointment editor: a welcome page, the edit page with the entry's
// fields and a closing page. It never touches the database: it shows an
// entry's values (fillFrom) and gives them back (writeTo); what happens on
// closing is the calendar's (OfficeCalendar).
//
// Leaving the edit page towards the closing page checks, in order: a
// description ("Lütfen bu alanı doldurunuz!..."), a person (the missing-person
// message), an end not before the start and a description that fits its
// column; the user stays on the page with the focus on the field. A ticked
// delete box skips these checks: nothing of the page is saved then.
class AppointmentWizard : public WizardDialog
{
    Q_OBJECT
public:
    static const QString AddingCaption;  // "Randevu/Hatırlatıcı ekle"
    static const QString EditingCaption; // "Randevuyu/Hatırlatıcıyı düzenle"
    static const QString FillThisField;  // "Lütfen bu alanı doldurunuz!..."

    AppointmentWizard(const AppointmentWizardTexts& texts, QWidget* parent = nullptr);

    // The person list: rows of `persons`, showing `shown`, yielding `key`;
    // `missing` is its hint and the message when no one is chosen.
    void setPersons(Dataset& persons, const QString& shown, const QString& key, const QString& missing);
    qint64 personKey() const;
    void choosePerson(qint64 key);

    // Shows an entry's dates, alarm, advance, description and person (not its
    // alarm-seen state: the box starts unticked).
    void fillFrom(const Appointment& appt);
    // Gives the fields to an entry (the caller brackets the changes).
    void writeTo(Appointment& appt) const;

    QDateTime start() const;
    QDateTime end() const;
    void setStart(const QDateTime& start);
    void setEnd(const QDateTime& end);
    bool deleteTicked() const;

    WizardPage* welcomePage() const { return welcome_; }
    WizardPage* JvWizardInteriorPageAddEditDeleteAppt = nullptr;
    WizardPage* closingPage() const { return closing_; }

    QDateEdit* DTPStartDate = nullptr;
    QTimeEdit* DTPStartTime = nullptr;
    QDateEdit* DTPEndDate = nullptr;
    QTimeEdit* DTPEndTime = nullptr;
    QCheckBox* CheckBoxAlarm = nullptr;
    QLineEdit* EditAdvance = nullptr;
    QSpinBox* UpDownAdvance = nullptr;
    QLineEdit* EditDescription = nullptr;
    QCheckBox* CheckBoxSeen = nullptr;
    QLabel* LabelPerson = nullptr;
    QComboBox* ComboPerson = nullptr;
    QCheckBox* CheckBoxDelete = nullptr;

private:
    void checkEditPage(WizardPageChange& change);

    WizardPage* welcome_ = nullptr;
    WizardPage* closing_ = nullptr;
    QString missingPerson_;
};
