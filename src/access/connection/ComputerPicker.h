#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

// The computer picker "Bilgisayar Seç" of the connection wizard: offers this
// machine, "localhost" and the host names of the hosts file, or takes a name
// typed by the user. Picking an entry puts it into the name field; a double
// click picks and confirms.
//
//   ComputerPicker picker(wizard);
//   if (Ui::exec(picker) == QDialog::Accepted) use(picker.computerName());
class ComputerPicker : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kHostsFile = "/etc/hosts";

    explicit ComputerPicker(QWidget* parent = nullptr, const QString& hostsFile = QLatin1String(kHostsFile));

    QListWidget* ListComputers = nullptr;
    QLineEdit* EditComputer = nullptr;
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnIptal = nullptr;

    // The chosen name, without surrounding blanks.
    QString computerName() const;

    // The host names of a hosts file, in file order, each once (compared
    // ignoring case); comments, addresses and the IPv6 multicast and
    // local-net entries are left out. A missing file gives none.
    static QStringList hostsFromFile(const QString& path);
    // What the list offers: this machine, "localhost", then the hosts file's names.
    static QStringList candidates(const QString& hostsFile);

public slots:
    // Closes with Accepted when a name is given; returns the dialog's result.
    int BtnTamamClick();
    int BtnIptalClick();
};
