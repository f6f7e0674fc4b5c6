#pragma once

// Administrator mode, the users and the login (access/users), as the
// connection half, the settings wizard, the main window and the error handler
// reach them.
class LoginSteps
{
public:
    virtual ~LoginSteps() = default;

    // Asks for the administrator password; administrator mode is on afterwards when it was right.
    virtual void BecomeAdmin() = 0;
    // First start: creates the administrator password (ends the process with 1012 on cancel).
    virtual void SetAdminPwdFirstTime() = 0;
    virtual void CheckAndCorrectUserDiscrepancies() = 0;
    // The user wizard, modal, from its welcome page.
    virtual void ShowUserWizard() = 0;
    virtual void DoLogin() = 0;
    virtual void AC_UsersExecute() = 0;
};
