// The platform's own input, as a user gives it: the pointer moved and
// clicked, keys pressed (SendInput, seen by low-level hooks; never posted
// messages).
#pragma once

#include <windows.h>

#include <string>

namespace test {

// The pointer to that screen point; throws unless it lands there.
void MovePointer(POINT screen);
// The pointer moved there, then a button pressed and released.
void LeftClick(POINT screen);
void RightClick(POINT screen);
// The pointer moved there, then the left button pressed, or released: a
// click as long as a user's.
void LeftButton(POINT screen, bool down);
// One key pressed and released.
void PressKey(WORD virtualKey);

// A visible bar of the pick's outline (a click-through, layered window of
// class Static, of any process), waited for up to 20 s; null if none came.
HWND WaitForOutline();
// Whether such a bar is there now.
bool OutlineShown();

}  // namespace test
