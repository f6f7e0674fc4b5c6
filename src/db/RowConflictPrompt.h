#pragma once

class QWidget;
class RowConflictError;

// What the user is told, and offered, when a save or delete met another
// workstation's work on the same row. The error handler hands every
// RowConflictError here.
//
// A change that met another's change (or a row another holds): the message
// names the record and asks whether to read the row as it is now and apply
// the typed values over it again (Yes: the form stays in edit with them, to
// be checked and saved again) or to drop them (No: the row as it is now is
// shown). A change of a row another deleted: the message, the typed values
// stay in the form. A delete of a row another changed or deleted: the message,
// and the row as it is now. Nothing ends the program; errors while reading
// the row again only leave the form as it was.
namespace RowConflictPrompt {

void resolve(const RowConflictError& error, QWidget* owner);

} // namespace RowConflictPrompt
