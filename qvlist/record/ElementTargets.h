// The element a click reached, in a window whose program draws its own
// controls and answers with its own accessibility tree: its role and name,
// with its path only where those do not single it out there then (checked
// by running the selection), and whether its default action replays it.
#pragma once

#include <windows.h>

#include <string>

#include "record/StepTargets.h"

namespace qvlist {

struct ElementTarget {
    StepTarget target;  // found false: no element of a program's own tree there
    bool invokes = false;  // it has a default action and is enabled
    // Not empty: the program did not answer in time, and why, for the
    // step that stands in for it.
    std::wstring late;
};

// Every call into the program on a thread given up within a moment: a
// program that stops answering holds no step.
ElementTarget ElementTargetAt(HWND window, POINT point);

}  // namespace qvlist
