#pragma once

#include <QTabWidget>

// A tab page control that announces a page change before the new page shows
// (changing()), and reports it after the new page shows (currentChanged()).
// Between the two, the old page's controls lose the focus, so their exit
// handlers can tell that the user is switching pages. Both signals come for
// every change: a click, the keyboard, or code. A click on a tab does not
// take the focus.
class PageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit PageControl(const QString& name, QWidget* parent = nullptr);

    // Adds a page named `sheetName` with its tab caption; returns it.
    QWidget* addSheet(const QString& sheetName, const QString& caption);

signals:
    void changing();
};
