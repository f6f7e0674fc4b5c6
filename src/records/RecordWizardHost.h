#pragma once

class MainWindowLink;
class ShellContext;

// The main window's field handlers that a wizard's own field forwards its
// exit to, so a value typed in a wizard meets the same checks and questions
// as on the main window's sheet.
enum class FieldExit {
    DBEditCLI_DOB_OR_ESTBExit,           // a client's birth or foundation date
    DBEditCLI_CNT_PRSN_DOBExit,          // a contact person's birth date
    DBEditContractBiddingDateExit,       // a contract's bidding date
    DBEditTRNSLTR_DOBExit,               // a translator's birth date
    DBEditORD_TOT_NUM_OF_PGExit,         // an order's page count: the total price
    DBEditORD_ASSG_TR_TAR_DEL_DATEExit,  // an order translator's target delivery date
};

// What the record wizards need from the main window, which sits above them:
// the shell (data module, state, the window that owns the boxes), the link
// through which sheets are switched and actions run (a nested wizard is
// opened by running its action), and the field handlers of its sheets.
class RecordWizardHost
{
public:
    virtual ~RecordWizardHost() = default;

    virtual ShellContext& recordShell() = 0;
    virtual MainWindowLink& recordWindow() = 0;
    // Runs the main window's handler for the field the user left in a
    // wizard; false refuses the exit (the focus then stays in the field).
    virtual bool fieldExit(FieldExit which) = 0;
};
