/*
 * Builds the computer picker dialog of the connection wizard and gathers its list. The list holds
 * this machine's host name, "localhost" and the host names of a hosts file, each once, ignoring
 * case. Selecting a list entry fills the name field through currentTextChanged. The OK button and
 * a double click both go through BtnTamamClick, which keeps the dialog open while the trimmed name
 * is empty.
 */
#include "access/connection/ComputerPicker.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

void addOnce(QStringList& names, const QString& name)
{
    // Empty names are dropped, and the comparison ignores case, so "LOCALHOST" after "localhost"
    // is not added and the first spelling wins.
    if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
        names.append(name);
}

// IPv6 multicast (ff00::/8) and the "ip6-localnet" entry name no server.
bool isServerAddress(const QString& address)
{
    // Lower-cased first, so "FF02::1" and "FE00::0" are caught as well as their lower-case forms.
    const QString a = address.toLower();
    return !a.startsWith(QLatin1String("ff")) && !a.startsWith(QLatin1String("fe00:"));
}

} // namespace

ComputerPicker::ComputerPicker(QWidget* parent, const QString& hostsFile)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JvComputerNameDialogBaglanti"));
    setWindowTitle(QStringLiteral("Bilgisayar Seç"));

    ListComputers = new QListWidget(this);
    ListComputers->setObjectName(QStringLiteral("ListComputers"));
    ListComputers->addItems(candidates(hostsFile));
    auto* label = new QLabel(QStringLiteral("Bilgisayar Adı:"), this);
    EditComputer = new QLineEdit(this);
    EditComputer->setObjectName(QStringLiteral("EditComputer"));
    label->setBuddy(EditComputer);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnTamam->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnIptal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListComputers, 1);
    layout->addWidget(label);
    layout->addWidget(EditComputer);
    layout->addLayout(buttons);
    resize(320, 360);

    // Selecting an entry overwrites whatever the user had typed in the name field.
    connect(ListComputers, &QListWidget::currentTextChanged, EditComputer, &QLineEdit::setText);
    connect(ListComputers, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        EditComputer->setText(item->text());
        BtnTamamClick();
    });
    connect(BtnTamam, &QPushButton::clicked, this, &ComputerPicker::BtnTamamClick);
    connect(BtnIptal, &QPushButton::clicked, this, &ComputerPicker::BtnIptalClick);
}

QString ComputerPicker::computerName() const { return EditComputer->text().trimmed(); }

int ComputerPicker::BtnTamamClick()
{
    if (computerName().isEmpty())
        return QDialog::Rejected; // nothing chosen yet: the picker stays open
    accept();
    return result();
}

int ComputerPicker::BtnIptalClick()
{
    reject();
    return result();
}

QStringList ComputerPicker::hostsFromFile(const QString& path)
{
    QStringList names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0)
            line.truncate(hash);
        const QStringList parts = line.split(blanks, Qt::SkipEmptyParts);
        // A line needs an address and at least one name; the address itself is never added, only
        // the names after it.
        if (parts.size() < 2 || !isServerAddress(parts.first()))
            continue;
        for (qsizetype i = 1; i < parts.size(); ++i)
            addOnce(names, parts[i]);
    }
    return names;
}

QStringList ComputerPicker::candidates(const QString& hostsFile)
{
    QStringList names;
    // The machine name goes first so it is the top entry; an empty host name is skipped by
    // addOnce.
    addOnce(names, QSysInfo::machineHostName());
    addOnce(names, QStringLiteral("localhost"));
    for (const QString& name : hostsFromFile(hostsFile))
        addOnce(names, name);
    return names;
}
