#pragma once

#include "db/ActionName.h"

#include <QString>

#include <optional>

class QWidget;

// What the data module's record events need from the main window: switching
// sheets, running an action, the main tab-change handling, and the invoice
// totals. The main window implements it; tests stub it.
class MainWindowLink
{
public:
    virtual ~MainWindowLink() = default;

    // Makes mainTab active in the main page control and innerTab in pageControl.
    virtual void showSheets(const QString& mainTab, const QString& pageControl, const QString& innerTab) = 0;
    // The main window's handling of a main tab change, as if the user had changed it.
    virtual void mainTabChanged() = 0;
    // Runs an action (Action::AC_AddNewClient, ...); returns when its modal wizard closed.
    virtual void runAction(ActionName action) = 0;
    // Recomputes the current invoice's totals and amount in words.
    virtual void calculateInvoiceTotals() = 0;
    // Brings the invoice display up to date after the datasets were opened.
    virtual void refreshInvoiceDisplay() {}
    // Whether the invoicing sheet shows its items sheet: the invoice arithmetic
    // works only there.
    virtual bool invoiceItemsShowing() { return false; }
    // The tax-included check box of the items sheet as it is shown (it may not
    // be posted yet); nullopt: no such box, the column's value counts.
    virtual std::optional<bool> taxIncludedShown() { return std::nullopt; }
    // The window that owns the data module's questions (may be null).
    virtual QWidget* owner() { return nullptr; }
};
