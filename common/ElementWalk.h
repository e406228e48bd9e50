// A window's accessibility tree walked depth first in the program's order,
// on a thread of its own that the run gives up at its deadline: a program
// that stops answering blocks a call into its objects with no limit of its
// own, and only a thread left behind (ended with the process) keeps the
// caller free. COM is started and stopped on that thread, and every object
// it took is released before it returns.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "AccessibleElement.h"
#include "Deadline.h"

struct ElementWalk {
    HWND window = nullptr;   // the top-level window
    HWND control = nullptr;  // the elements under this control's client object instead
    int maxDepth = -1;       // levels below the client object; negative: all
    unsigned facts = 0;      // the ElementFact bits read for every element kept
    // Whether the branch from this element (itself included) may hold one
    // to keep; false passes over it. None: every branch may.
    std::function<bool(const Element&, ElementFacts&)> mayHold;
    // Whether to keep it, reading the facts it needs. None: every element.
    std::function<bool(const Element&, ElementFacts&)> keeps;
    // Done on the walk's thread with the elements kept, while it holds them:
    // one reason for each, empty where it was done. None: nothing is done.
    std::function<std::vector<std::string>(std::vector<Element>&, std::vector<ElementFacts>&)> act;
    // Called on the walk's thread after the walk, with the elements kept:
    // one to keep among them (the others dropped), or -1 for all.
    std::function<int(std::vector<Element>&, std::vector<ElementFacts>&)> choose;
};

struct WalkedElements {
    std::vector<ElementFacts> elements;  // those kept, in the tree's order
    std::size_t read = 0;                // elements come to
    bool finished = false;  // the walk (and the action) ended by the deadline
    bool hung = false;      // the program did not answer for its tree in time
    bool acted = false;     // act was called and returned
    std::vector<std::string> reasons;  // act's
};

// The walk, read until the deadline. Unfinished, the element being read
// when the time ran out is the last one kept, marked hung (the program was
// asked and did not answer) where it was to be kept or was not yet known.
WalkedElements WalkElements(const ElementWalk& walk, const Deadline& deadline);
