// One rule of a watch: the windows it picks, what is done to each (a window
// action, or a control picked inside the window and an action on it), and
// the windows already acted on, so that each gets the action once.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "act/ControlRequest.h"
#include "act/WindowAction.h"
#include "ControlText.h"
#include "WindowFacts.h"
#include "select/Selection.h"

namespace qvlist {

// A window whose frame matched before its control came: looked at again
// until `until`.
struct WaitingWindow {
    WindowFacts window;  // as it was when it matched
    double until = 0;
};

struct Rule {
    int line = 0;  // its line in the rules file; 0: the command line's
    Selection selection;
    bool onControls = false;  // controls.selection picks the control, controls.action acts on it
    WindowAction action;
    ControlRequest controls;
    bool all = false;               // /all: every control that matches, else only one
    double timeoutMs = 5000;        // each window's action, and a control's time to come
    std::string timeoutText = "5";  // as a line about it says it, in seconds

    // Windows already acted on (or given up on), by handle; a handle leaves
    // when the watch sees its window closed or the handle taken by another.
    std::unordered_set<HWND> settled;
    std::unordered_map<HWND, WaitingWindow> waiting;

    // The action's name, as its switch says it.
    const char* ActionWord() const;
};

}  // namespace qvlist
