#pragma once

class QKeyEvent;

// Key classification shared by the bound text controls.
namespace EditKeys {

// Whether the key would change the text of an edit or memo (typing, erasing,
// pasting, cutting, undoing) rather than move, select or copy.
bool changesText(const QKeyEvent* event);

} // namespace EditKeys
