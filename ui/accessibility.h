// The game's widgets as assistive tools meet them: the accessible interfaces.
#pragma once

namespace nolira {

// Gives assistive tools (switch access, voice control, a screen reader's
// commands) press actions that take effect at once, so that actions given in
// quick succession land in the order given:
// - every field text whose click changes something offers one that does what
//   a left click does; a hint, a sum and a hidden field offer none;
// - every plain push button, the game's and its boxes', offers one that clicks
//   it then and there, where Qt's own clicks about 100 ms later;
// - every menu item offers its press, or opening its menu, and says whether
//   it can carry a mark.
// None offers an action while a modal box it is no part of is open. The
// game's boxes are alerts to a screen reader, and the announcer (announcer.h)
// a status bar with its notification, which shows nowhere on screen. A field
// text that is hidden stays in what a screen reader reads, with no name, no
// size and no action; the memos are each one line of text to it, whole.
// Precondition: the QApplication exists and no field text or push button has
// been created yet (Qt keeps the first interface it makes for a widget).
void installAccessibility();

} // namespace nolira
