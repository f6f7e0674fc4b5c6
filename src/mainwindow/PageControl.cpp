#include "mainwindow/PageControl.h"

#include <QTabBar>

PageControl::PageControl(const QString& name, QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(name);
    // Our connection comes before the one the page control makes in
    // setTabBar(), so changing() goes out before the page is switched.
    auto* bar = new QTabBar(this);
    // A click on a tab leaves the focus where it is until the page changes,
    // so a field on the old page is left inside the change.
    bar->setFocusPolicy(Qt::TabFocus);
    connect(bar, &QTabBar::currentChanged, this, [this] { emit changing(); });
    setTabBar(bar);
}

QWidget* PageControl::addSheet(const QString& sheetName, const QString& caption)
{
    auto* sheet = new QWidget(this);
    sheet->setObjectName(sheetName);
    addTab(sheet, caption);
    return sheet;
}
