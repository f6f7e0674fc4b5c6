/*
 * Declares every main-window action name as a compile-time DeclaredName<Action> constant kept
 * inside Action itself. Action is only forward-declared when the alias is formed, and the members
 * of that alias type are declared while Action is still incomplete, so DeclaredName<Action> has to
 * work with an incomplete tag type. Being a separate template instantiation, ActionName is a type
 * of its own, distinct from a DeclaredName made with any other tag.
 */
#pragma once

#include "db/DeclaredName.h"

// The names of the main window's actions. They are declared here, below the
// main window, because the data module's record events run some of them
// (MainWindowLink::runAction).
struct Action;
using ActionName = DeclaredName<Action>;

// Every action of the main window, in the order of its menu.
struct Action
{
    // The text of each constant is spelled exactly like its member name, so searching the code for
    // either one finds both. FileExitMain is the only name without the AC_ prefix; a renamed
    // member keeps its old text unless the literal is changed with it.
    static constexpr ActionName FileExitMain{"FileExitMain"};
    static constexpr ActionName AC_Become_Admin{"AC_Become_Admin"};
    static constexpr ActionName AC_Server_Pwd{"AC_Server_Pwd"};
    static constexpr ActionName AC_ConnectionWizard{"AC_ConnectionWizard"};
    static constexpr ActionName AC_Users{"AC_Users"};
    static constexpr ActionName AC_ChangeRegInfo{"AC_ChangeRegInfo"};
    static constexpr ActionName AC_Load_Invoice_Image{"AC_Load_Invoice_Image"};
    static constexpr ActionName AC_DesignInvoice{"AC_DesignInvoice"};
    // The AC_Add names run without a break from here to AC_AddInvoiceItemsToInvoice.
    // AC_AddTaxRates, AC_AddCurrency and AC_AddBankAccount come later, after AC_Taxes,
    // AC_Currencies and AC_BankAccounts, which are separate constants with texts of their own.
    static constexpr ActionName AC_AddNewPageStandard{"AC_AddNewPageStandard"};
    static constexpr ActionName AC_AddNewAgreement{"AC_AddNewAgreement"};
    static constexpr ActionName AC_AddNewContract{"AC_AddNewContract"};
    static constexpr ActionName AC_AddNewClient{"AC_AddNewClient"};
    static constexpr ActionName AC_AddContactForTheClient{"AC_AddContactForTheClient"};
    static constexpr ActionName AC_AddNewOrder{"AC_AddNewOrder"};
    static constexpr ActionName AC_AddTranslatorForTheOrder{"AC_AddTranslatorForTheOrder"};
    static constexpr ActionName AC_AddFileToTheOrder{"AC_AddFileToTheOrder"};
    static constexpr ActionName AC_AddNotaryToTheOrder{"AC_AddNotaryToTheOrder"};
    static constexpr ActionName AC_AddExtraCostToTheOrder{"AC_AddExtraCostToTheOrder"};
    static constexpr ActionName AC_AddNewTranslator{"AC_AddNewTranslator"};
    static constexpr ActionName AC_AddNotaryToTheTranslator{"AC_AddNotaryToTheTranslator"};
    static constexpr ActionName AC_AddLanguagePairToTheTranslator{"AC_AddLanguagePairToTheTranslator"};
    static constexpr ActionName AC_AddNewNotary{"AC_AddNewNotary"};
    static constexpr ActionName AC_AddNewLanguage{"AC_AddNewLanguage"};
    static constexpr ActionName AC_AddNewInvoice{"AC_AddNewInvoice"};
    static constexpr ActionName AC_AddInvoiceItemsToInvoice{"AC_AddInvoiceItemsToInvoice"};
    static constexpr ActionName AC_Taxes{"AC_Taxes"};
    static constexpr ActionName AC_Currencies{"AC_Currencies"};
    static constexpr ActionName AC_BankAccounts{"AC_BankAccounts"};
    static constexpr ActionName AC_AddTaxRates{"AC_AddTaxRates"};
    static constexpr ActionName AC_AddCurrency{"AC_AddCurrency"};
    static constexpr ActionName AC_AddBankAccount{"AC_AddBankAccount"};
    static constexpr ActionName AC_AddApptToTranslator{"AC_AddApptToTranslator"};
    static constexpr ActionName AC_AddApptToPersonnel{"AC_AddApptToPersonnel"};
    static constexpr ActionName AC_AddAnniversary{"AC_AddAnniversary"};
    // AC_Print_Invoice is followed by the report names, from AC_Contract_Report to
    // AC_User_Logs_Report. Among them, AC_Anniversary_Appt_report alone ends in a lower-case
    // report, and its text is spelled the same way.
    static constexpr ActionName AC_Print_Invoice{"AC_Print_Invoice"};
    static constexpr ActionName AC_Contract_Report{"AC_Contract_Report"};
    static constexpr ActionName AC_Contract_Order_Detail_Report{"AC_Contract_Order_Detail_Report"};
    static constexpr ActionName AC_Clients_Report{"AC_Clients_Report"};
    static constexpr ActionName AC_Client_Contacts_Detail_Report{"AC_Client_Contacts_Detail_Report"};
    static constexpr ActionName AC_Client_Orders_Detail_Report{"AC_Client_Orders_Detail_Report"};
    static constexpr ActionName AC_Orders_Report{"AC_Orders_Report"};
    static constexpr ActionName AC_Order_Details_Report{"AC_Order_Details_Report"};
    static constexpr ActionName AC_Translators_Report{"AC_Translators_Report"};
    static constexpr ActionName AC_Translator_Details_Report{"AC_Translator_Details_Report"};
    static constexpr ActionName AC_Translator_Order_Details_Report{"AC_Translator_Order_Details_Report"};
    static constexpr ActionName AC_Notaries_Report{"AC_Notaries_Report"};
    static constexpr ActionName AC_Language_Pairs_Report{"AC_Language_Pairs_Report"};
    static constexpr ActionName AC_Invoices_Report{"AC_Invoices_Report"};
    static constexpr ActionName AC_Personnel_Appt_Report{"AC_Personnel_Appt_Report"};
    static constexpr ActionName AC_Translator_Appt_Report{"AC_Translator_Appt_Report"};
    static constexpr ActionName AC_Anniversary_Appt_report{"AC_Anniversary_Appt_report"};
    static constexpr ActionName AC_User_Logs_Report{"AC_User_Logs_Report"};
    // The search names start here, but AC_SearchForTranslator stands last, after AC_About and
    // AC_File_Browse, not beside the other searches.
    static constexpr ActionName AC_SearchForContract{"AC_SearchForContract"};
    static constexpr ActionName AC_SearchForClient{"AC_SearchForClient"};
    static constexpr ActionName AC_SearchForContactPerson{"AC_SearchForContactPerson"};
    static constexpr ActionName AC_SearchForFileInTheOrders{"AC_SearchForFileInTheOrders"};
    static constexpr ActionName AC_About{"AC_About"};
    static constexpr ActionName AC_File_Browse{"AC_File_Browse"};
    static constexpr ActionName AC_SearchForTranslator{"AC_SearchForTranslator"};
};
