#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The first-run question before the invoice layout is designed: "Evet"
// (accepted), "Hayır" (rejected) and "Bu diyaloğu bir daha gösterme!...".
class TfrmInvoiceSettingQuestionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInvoiceSettingQuestionDialog(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BtnEvet = nullptr;
    QPushButton* BtnHayir = nullptr;
};
