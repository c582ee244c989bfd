#pragma once
// The screen's mouse pointer: one application-wide override cursor that is replaced,
// never stacked, so any number of "wait" calls are undone by one "arrow" call.

#include <functional>

enum class Pointer {
    Default = 0,    // no override: each widget shows its own cursor
    Arrow = 1,
    Hourglass = 11,
};

void setScreenPointer(Pointer p);
Pointer screenPointer();

// Called after every change (tests watch the pointer during an action with it).
using PointerListener = std::function<void(Pointer)>;
PointerListener setPointerListener(PointerListener listener);

// The program's names for the two pointers it uses: the hourglass for long work, then
// the arrow (one override, never stacked).
void Mouse_Wait();
void Mouse_Normal();
