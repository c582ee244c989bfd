#pragma once
// Every control shows that it has the keyboard focus from the moment it has it.
//
// Qt's styles draw the focus frame of a button (and of every other control) only once the
// keyboard has moved the focus in its window: a window that opens on a focused button, or a
// control the user clicked, shows nothing of where the next key goes, and Enter or Space then
// presses a button the user cannot see is chosen. Every window is therefore taken as one where
// the keyboard is in use from the moment it is shown, and the styles draw the frame at once.
// One filter on the application does this for the main window, the dialogs and the message
// boxes alike, so no window needs code of its own.

// Installs the filter on the running application; a second call changes nothing.
void ShowFocusFramesAtOnce();
