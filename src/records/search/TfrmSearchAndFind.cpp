/*
 * Builds the modal name-search dialog: a line edit above right-aligned "Ara" and "Kapat" buttons.
 * "Ara" hands the text to the onSearch callback and leaves the dialog open. "Kapat" rejects it.
 * Enter key handling is left to EnterKeyNavigator.
 */
#include "records/search/TfrmSearchAndFind.h"

#include "widgets/EnterKeyNavigator.h"
#include "widgets/WidgetErrors.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSearchAndFind::TfrmSearchAndFind(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchAndFind"));
    setWindowTitle(QStringLiteral("Arama ve Bulma Formu"));
    resize(385, 145);

    EditSearchAndFind = new QLineEdit(this);
    EditSearchAndFind->setObjectName(QStringLiteral("EditSearchAndFind"));
    Button1 = new QPushButton(QStringLiteral("Ara"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Kapat"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Enter is the key preview's: no button is pressed by it.
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* column = new QVBoxLayout(this);
    column->addWidget(EditSearchAndFind);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    column->addLayout(buttons);
    column->addStretch();

    // Errors thrown by the search callback go through WidgetErrors::guarded. "Kapat" has no such
    // wrapper, since it only rejects.
    connect(Button1, &QPushButton::clicked, this, [this] { WidgetErrors::guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, &TfrmSearchAndFind::Button2Click);
    // This is installed after every child exists, so the navigator sees the edit and both buttons.
    EnterKeyNavigator::install(this);
}

void TfrmSearchAndFind::Button1Click()
{
    // If no callback was set, "Ara" does nothing.
    if (onSearch)
        onSearch(EditSearchAndFind->text());
}

// reject ends the modal loop that Ui::exec is running.
void TfrmSearchAndFind::Button2Click() { reject(); }
