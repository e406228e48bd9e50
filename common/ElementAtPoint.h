// The deepest element at a screen point, as the platform's hit test gives
// it: AccessibleObjectFromPoint, then down while a child answers the point.
// Call on the thread that will use it; it calls into the program there.
#pragma once

#include <windows.h>

#include <vector>

#include "AccessibleElement.h"

// Empty where the platform gives none.
Element ElementAtPoint(POINT point);

// The element the hit test at point gives, among those a walk kept along
// the point; where it names none of them (a standard object is made anew
// for each asking), the deepest of them. -1 where none was kept.
int HitAmong(POINT point, const std::vector<Element>& kept, const std::vector<ElementFacts>& facts);
