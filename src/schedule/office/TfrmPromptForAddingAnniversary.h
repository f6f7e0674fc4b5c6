#pragma once

#include "shell/CalendarEditors.h"

#include <QDialog>

class QRadioButton;

// "Yıldönümü Ekle": asks whose anniversary a new entry is. "Tamam" accepts
// with the chosen kind, "İptal" (and Escape) closes; Enter moves on to the
// next control.
class TfrmPromptForAddingAnniversary : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPromptForAddingAnniversary(QWidget* parent = nullptr);

    CalendarEditors::Anniversary chosen() const;
    void choose(CalendarEditors::Anniversary kind);

    QRadioButton* RadioClient = nullptr;
    QRadioButton* RadioContactPerson = nullptr;
    QRadioButton* RadioTranslator = nullptr;
};
