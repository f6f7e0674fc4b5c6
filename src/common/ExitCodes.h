#pragma once

// The fixed exit points of the program and their codes. On Linux the parent
// process sees only the low 8 bits of a code (125445 arrives as 5).
namespace ExitCode {
inline constexpr int Restart = 0;                 // the user accepts the restart question
inline constexpr int NoClientLibrary = 110;       // the database client library cannot be loaded
inline constexpr int TransactionNotActive = 110;  // the main transaction is no longer active
inline constexpr int UnclassifiedError = 115;     // Yes to an unclassified error
inline constexpr int StartUpFailed = 117;         // an error before a successful login that no step could mend
inline constexpr int NoConnection = 120;          // the main connection cannot be opened / login refused
inline constexpr int CheckerMissing = 122;        // the database checker is missing
inline constexpr int NoUsersNoAdmin = 125;        // no users and the administrator password not given
inline constexpr int NoLogin = 513;               // the login dialog left without a login
inline constexpr int AdminPasswordCancelled = 1012;
inline constexpr int CheckDeclined = 125445;      // the check failed twice and no retry wanted
} // namespace ExitCode
