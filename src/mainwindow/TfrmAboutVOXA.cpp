#include "mainwindow/TfrmAboutVOXA.h"

#include "mainwindow/MemoryStatus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAboutVOXA::TfrmAboutVOXA(QWidget* parent, const QString& memInfoPath)
    : QDialog(parent)
    , memInfoPath_(memInfoPath)
{
    setObjectName(QStringLiteral("frmAboutVOXA"));
    setWindowTitle(QStringLiteral("Hakkında"));

    auto make = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    ProductName = make("ProductName", QStringLiteral("VOXA - Ultimate"));
    QFont big = ProductName->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    ProductName->setFont(big);
    PhysMemCaption = make("PhysMemCaption", QStringLiteral("Windows'da Var Olan Fiziksel Bellek:"));
    PhysMem = make("PhysMem", QString());
    FreeResCaption = make("FreeResCaption", QStringLiteral("Kullanılan Bellek:"));
    FreeRes = make("FreeRes", QString());

    OKButton = new QPushButton(QStringLiteral("TAMAM"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true); // Enter; Esc closes every dialog as cancel
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    grid->addWidget(PhysMemCaption, 0, 0);
    grid->addWidget(PhysMem, 0, 1, Qt::AlignRight);
    grid->addWidget(FreeResCaption, 1, 0);
    grid->addWidget(FreeRes, 1, 1, Qt::AlignRight);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProductName, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

void TfrmAboutVOXA::FormShow()
{
    const MemoryStatus memory = MemoryStatus::read(memInfoPath_);
    PhysMem->setText(MemoryStatus::formatTotal(memory.totalKB));
    FreeRes->setText(MemoryStatus::formatLoad(memory.loadPercent));
}
