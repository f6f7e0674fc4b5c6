#pragma once

class CalendarEditors;
class QWidget;
class TVOXA_DM;

// The date fields of the client, contact and tender sheets (the client,
// contact and tender wizards forward their own date fields here). Each
// returns whether the field may be left: an empty date keeps the focus.
class ClientFieldHandlers
{
public:
    ClientFieldHandlers(TVOXA_DM& dm, CalendarEditors& calendar, QWidget* owner);

    // The client's birth or founding date: offers an anniversary for the client.
    bool DBEditCLI_DOB_OR_ESTBExit();
    // The contact person's birth date: offers an anniversary for the contact.
    bool DBEditCLI_CNT_PRSN_DOBExit();
    // The tender's bid date: offers a staff reminder on that date.
    bool DBEditContractBiddingDateExit();

private:
    TVOXA_DM& dm_;
    CalendarEditors& calendar_;
    QWidget* owner_;
};
