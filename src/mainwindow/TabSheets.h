#pragma once

class QTabWidget;
class QWidget;

// Tab sheets of the main window's page controls.
namespace TabSheets {

// The page control whose page `sheet` is (null when it is none).
QTabWidget* pageControlOf(const QWidget* sheet);

// Disables the sheet and hides its tab. When it was the page shown, the page
// control shows a neighbour instead.
void HideTabSheet(QWidget* sheet);
// Shows the sheet's tab and enables it.
void ShowTabSheet(QWidget* sheet);

bool isTabVisible(const QWidget* sheet);
bool isTabEnabled(const QWidget* sheet);

} // namespace TabSheets

using TabSheets::HideTabSheet;
