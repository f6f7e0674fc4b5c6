#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box ("Hakkında"): the product's name, the machine's physical
// memory and the share of it in use. "TAMAM" closes it (Enter and Esc too).
class TfrmAboutVOXA : public QDialog
{
    Q_OBJECT

public:
    // memInfoPath: where the memory report is read (the kernel's by default).
    explicit TfrmAboutVOXA(QWidget* parent = nullptr,
                           const QString& memInfoPath = QStringLiteral("/proc/meminfo"));

    QLabel* ProductName = nullptr;
    QLabel* PhysMemCaption = nullptr;
    QLabel* PhysMem = nullptr;
    QLabel* FreeResCaption = nullptr;
    QLabel* FreeRes = nullptr;
    QPushButton* OKButton = nullptr;

    // Fills the two memory labels; runs before the box is shown.
    void FormShow();

private:
    QString memInfoPath_;
};
