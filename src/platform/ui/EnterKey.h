#pragma once
// Enter presses the focused push button, in every window of the program.
//
// The buttons are made so that Enter typed into a text box or a list presses none of them
// (no default button: a save must never start from a half-typed line). A button the user
// has moved the focus to is another matter: Enter, from the main keyboard or the keypad,
// presses it as Space does. One filter on the application does this for every window, the
// main window, the dialogs and the message boxes alike, so no window needs code of its own.
// Escape is left alone (windows still close only by their own actions).

// Installs the filter on the running application; a second call changes nothing.
void PressFocusedButtonOnEnter();
