// One rule of a watch: the windows it picks, what is done to each (a window
// action, once in the window's life; or a control or an accessible element
// picked inside the window and an action on it, each time one comes to
// match), and the windows already acted on.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "act/ControlRequest.h"
#include "act/ElementRequest.h"
#include "act/WindowAction.h"
#include "ControlText.h"
#include "WindowFacts.h"
#include "rules/ElementLook.h"
#include "select/Selection.h"

namespace qvlist {

// A window a control (or element) rule looks inside, look after look,
// until it closes (with /once: until its control came, or its time was up).
struct ControlWatch {
    WindowFacts window;  // as it was when it matched
    double matchedAt = 0;
    bool matching = false;  // the last look found a control that matches and can take the action
    bool found = false;     // one ever did
    // An element rule's look under way; when the last began; when the
    // next may, when the window's events say something changed, and when it
    // is due though none did; when its last event came.
    std::unique_ptr<ElementLook> look;
    double lookStartedAt = -1;
    double nextLookAt = 0, quietLookAt = 0;
    double heardAt = -1;
};

struct Rule {
    int line = 0;  // its line in the rules file; 0: the command line's
    Selection selection;
    bool onControls = false;  // controls.selection picks the control, controls.action acts on it
    bool onElements = false;  // elements.selection picks the element, elements.action acts on it
    WindowAction action;
    ControlRequest controls;
    ElementRequest elements;
    bool all = false;               // /all: every control that matches, else only one
    bool once = false;              // /once: the control action once in a window's life
    double timeoutMs = 5000;        // each action's; with /once, from the window's match
    std::string timeoutText = "5";  // as a line about it says it, in seconds

    // Windows already acted on (or given up on), and those a control rule
    // looks inside, by handle; a handle leaves when the watch sees its window
    // closed or the handle taken by another.
    std::unordered_set<HWND> settled;
    std::unordered_map<HWND, ControlWatch> watched;

    // The action's name, as its switch says it.
    const char* ActionWord() const;
};

}  // namespace qvlist
