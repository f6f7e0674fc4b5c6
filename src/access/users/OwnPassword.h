#pragma once

#include <QString>

#include <optional>

class QWidget;
class ShellContext;

// The user's own password right after the server accepted it at the login,
// on the main connection in his own account and role:
//
//  - a password handed on by the administrator (the row's USR_PW_CHANGE) must
//    be changed now: the user types a new one (TfrmChangeOwnPwd), the server
//    account takes it (ALTER CURRENT USER) and the row its digest;
//  - otherwise a row whose digest does not match the password the server just
//    accepted, or is of an earlier form, gets the present digest of it.
//
// The user table is reached only through SP_CURRENT_USR_PW and
// SP_SET_CURRENT_USR_PW. Returns the password the account has afterwards, or
// nothing when a change was due and the user did not make it.
namespace OwnPassword {

std::optional<QString> AfterLogin(ShellContext& shell, QWidget* owner, const QString& typed);

} // namespace OwnPassword
