#pragma once

// The fixed exit points of the program and their codes. On Linux the parent
// process sees only the low 8 bits of a status (513 would arrive as 1), so a
// code above 255 leaves the process as the status beside it (processStatus):
// every exit a parent can tell apart, the same table in the README.
namespace ExitCode {
inline constexpr int Restart = 0;                 // the user accepts the restart question
inline constexpr int NoClientLibrary = 110;       // the database client library cannot be loaded
inline constexpr int TransactionNotActive = 110;  // the main transaction is no longer active
inline constexpr int UnclassifiedError = 115;     // Yes to an unclassified error
inline constexpr int StartUpFailed = 117;         // an error before a successful login that no step could mend
inline constexpr int NoConnection = 120;          // the main connection cannot be opened / login refused
inline constexpr int CheckerMissing = 122;        // the database checker is missing
inline constexpr int NoUsersNoAdmin = 125;        // no users and the administrator password not given
inline constexpr int NoLogin = 513;               // the login dialog left without a login: status 113
inline constexpr int AdminPasswordCancelled = 1012; // status 112
inline constexpr int CheckDeclined = 125445;      // the check failed twice and no retry wanted: status 124

// The status the process ends with for an exit code: the code itself when it
// fits in 0..255, else its own status of the table above.
constexpr int processStatus(int code)
{
    switch (code) {
    case NoLogin:
        return 113;
    case AdminPasswordCancelled:
        return 112;
    case CheckDeclined:
        return 124;
    default:
        return code >= 0 && code <= 255 ? code : 1;
    }
}
} // namespace ExitCode
