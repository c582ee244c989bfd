#pragma once
// Keys as the user presses them, in a window shown as the window system shows it.

#include <Qt>

class QWidget;

// Shows the window and makes it the active one, as the window system does when it opens:
// the focus is only given inside an active window. False when it never became active.
bool showActive(QWidget* window);

// A key pressed and released on whatever holds the focus, then the events it caused.
void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
