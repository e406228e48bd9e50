// The selectors of a step, chosen at the moment the user acts: a window by
// its program and class (its title only where those do not single it out),
// a control by its id where that is unique, else its ClassNN, with its
// text where it has a label's. Each is checked by running the selection:
// it must pick the target alone.
#pragma once

#include <windows.h>

#include <string>

#include "record/Step.h"

namespace qvlist {

struct StepTarget {
    bool found = false;  // false: gone, or no selector carries it
    StepArguments arguments;
    std::wstring name;  // for the step's comment: a title, a label or a ClassNN
    // Where the selection picks more than the target (or not it): what it
    // picks, for the comment and standard error.
    std::wstring doubt;
};

StepTarget WindowTarget(HWND window);

// A control of the top-level window. A password box's text is never read.
StepTarget ControlTarget(HWND window, HWND control);

}  // namespace qvlist
