#pragma once

#include <string_view>

// A key of the settings file: its section, its name, and what it reads as
// when it is absent (some keys take a value computed at run time instead;
// their readers say so).
struct SettingsKey
{
    const char* section;
    const char* name;
    const char* fallback;
};

inline bool operator==(const SettingsKey& a, const SettingsKey& b)
{
    return std::string_view(a.section) == b.section && std::string_view(a.name) == b.name;
}

// Every key of the settings file "VOXA2021.ini", declared once. Use these
// everywhere; a misspelt key does not compile.
namespace Setting {

inline constexpr const char* MainSection = "frmMain";

// Digest of the application's administrator password.
inline constexpr SettingsKey AdminPwdforApp{MainSection, "AdminPwdforApp", ""};
// The owner's (the office's) data.
inline constexpr SettingsKey OwnerName{MainSection, "OwnerName", ""};
inline constexpr SettingsKey OwnerEMail{MainSection, "OwnerEMail", ""};
inline constexpr SettingsKey OwnerPhone{MainSection, "OwnerPhone", ""};
inline constexpr SettingsKey OwnerFax{MainSection, "OwnerFax", ""};
inline constexpr SettingsKey OwnerAddress{MainSection, "OwnerAddress", ""};
// The connection data. An absent SYSDBAPwd reads as the factory password,
// an absent FilePthandNmV as VOXA.FDB in the program's folder.
inline constexpr SettingsKey SYSDBAPwd{MainSection, "SYSDBAPwd", ""};
inline constexpr SettingsKey ServerNmV{MainSection, "ServerNmV", "LOCALHOST"};
inline constexpr SettingsKey FilePthandNmV{MainSection, "FilePthandNmV", ""};
// The server's factory SYSDBA password of this installation.
inline constexpr SettingsKey FactorySysdbaPwd{MainSection, "FactorySysdbaPwd", "pondlever"};
// "1": the invoice layout question is not shown at start-up.
inline constexpr SettingsKey DontShowInvoiceDialog{MainSection, "DontShowInvoiceDialog", ""};
// The scanned invoice image (full path; empty: none) and the paper size in
// whole millimetres, written by the invoice settings wizard.
inline constexpr SettingsKey InvoiceImage{MainSection, "InvoiceImage", ""};
inline constexpr SettingsKey InvoiceWidthMM{MainSection, "InvoiceWidthMM", "0"};
inline constexpr SettingsKey InvoiceHeightMM{MainSection, "InvoiceHeightMM", "0"};
// "0": each workstation reads in one snapshot for the whole session (others'
// saves show after a reconnect); anything else: it sees them within seconds.
inline constexpr SettingsKey LiveUpdates{MainSection, "LiveUpdates", "1"};
// The main window's size and position (bytes).
inline constexpr SettingsKey WindowPlacement{MainSection, "WindowPlacement", ""};

// The keys the start-up reads and asks for when they are missing, in that order.
inline constexpr SettingsKey StartUpKeys[] = {AdminPwdforApp, OwnerName, OwnerEMail, OwnerPhone, OwnerFax,
                                              OwnerAddress,   SYSDBAPwd, ServerNmV,  FilePthandNmV};

} // namespace Setting
