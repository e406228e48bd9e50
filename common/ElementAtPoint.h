// The deepest element at a screen point, as the platform's hit test gives
// it: AccessibleObjectFromPoint, then down while a child answers the point.
// Call on the thread that will use it; it calls into the program there.
#pragma once

#include <windows.h>

#include "AccessibleElement.h"

// Empty where the platform gives none.
Element ElementAtPoint(POINT point);
