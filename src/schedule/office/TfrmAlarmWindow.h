#pragma once

#include <QDialog>

class Appointment;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

// The window an alarm opens: the ringing entry's dates, alarm, advance,
// description and "&Görüldü". "Tamam" writes them to the entry in one update
// bracket (which stores it); an entry whose end lies before its start or whose
// description does not fit is refused with a message and the window stays.
// "İptal" (and Escape) store nothing.
class TfrmAlarmWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAlarmWindow(QWidget* parent = nullptr);

    // Shows the entry; its caption is the entry's schedule name.
    void showAppointment(Appointment& appt);
    // The "Tamam" button: checks, writes the entry back and closes.
    void BtnOkClick();

    QDateEdit* DTPStartDate = nullptr;
    QTimeEdit* DTPStartTime = nullptr;
    QDateEdit* DTPEndDate = nullptr;
    QTimeEdit* DTPEndTime = nullptr;
    QCheckBox* CheckBoxAlarm = nullptr;
    QLineEdit* EditAdvance = nullptr;
    QSpinBox* UpDownAdvance = nullptr;
    QLineEdit* EditDescription = nullptr;
    QCheckBox* CheckBoxSeen = nullptr;

private:
    Appointment* appt_ = nullptr;
};
