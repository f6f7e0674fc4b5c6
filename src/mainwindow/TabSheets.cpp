#include "mainwindow/TabSheets.h"

#include <QTabWidget>

namespace TabSheets {

QTabWidget* pageControlOf(const QWidget* sheet)
{
    // A page lives in the page control's stack, one level below the control.
    for (QWidget* p = sheet ? sheet->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto* pc = qobject_cast<QTabWidget*>(p))
            return pc->indexOf(const_cast<QWidget*>(sheet)) >= 0 ? pc : nullptr;
    }
    return nullptr;
}

void HideTabSheet(QWidget* sheet)
{
    QTabWidget* pc = pageControlOf(sheet);
    if (!pc)
        return;
    const int i = pc->indexOf(sheet);
    pc->setTabEnabled(i, false);
    pc->setTabVisible(i, false);
}

void ShowTabSheet(QWidget* sheet)
{
    QTabWidget* pc = pageControlOf(sheet);
    if (!pc)
        return;
    const int i = pc->indexOf(sheet);
    pc->setTabVisible(i, true);
    pc->setTabEnabled(i, true);
}

bool isTabVisible(const QWidget* sheet)
{
    QTabWidget* pc = pageControlOf(sheet);
    return pc && pc->isTabVisible(pc->indexOf(const_cast<QWidget*>(sheet)));
}

bool isTabEnabled(const QWidget* sheet)
{
    QTabWidget* pc = pageControlOf(sheet);
    return pc && pc->isTabEnabled(pc->indexOf(const_cast<QWidget*>(sheet)));
}

} // namespace TabSheets
