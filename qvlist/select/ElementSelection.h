// Which accessible elements a script asks for inside the windows it picked:
// /role, /name, /elementpath, and with a window pointed at, the deepest
// element at that point. Every condition given must hold.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "AccessibleElement.h"

namespace qvlist {

struct ElementSelection {
    bool byRole = false;
    long role = 0;         // a role constant, when roleText is empty
    std::wstring roleText; // a role the program gives as text (no constant's name)
    std::wstring name;     // contained in the name, letter case ignored as /title's
    bool byPath = false;
    std::vector<int> path;
    bool atPoint = false;  // only the deepest element at point (screen, physical pixels)
    POINT point = {};

    bool Given() const { return byRole || !name.empty() || byPath || atPoint; }
};

// Whether the branch from this element may hold one the selection picks:
// along the path asked for, or holding the point.
bool MayHoldElement(const ElementSelection& selection, const Element& element, ElementFacts& facts);

// Whether the selection picks the element, its role asked before its name.
bool PicksElement(const ElementSelection& selection, const Element& element, ElementFacts& facts);

}  // namespace qvlist
