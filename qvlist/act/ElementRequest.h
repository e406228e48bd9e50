// What a run is asked to do with the accessible elements of the windows (or
// controls) it picks: list them, pick some, act on one.
#pragma once

#include <string>

#include "list/ElementFields.h"
#include "select/ElementSelection.h"

namespace qvlist {

struct ElementAction {
    enum class Kind { Invoke, Focus, Select, SetValue, Click };
    Kind kind = Kind::Invoke;
    std::wstring value;  // SetValue: the value it is to hold
};

// The action as its switch names it, without the slash: "invoke".
const char* ElementActionName(ElementAction::Kind kind);

struct ElementRequest {
    bool listed = false;  // /elements, or an element switch: the run is about elements
    ElementSelection selection;
    int maxDepth = -1;  // /depth: levels below the client object; negative: all
    ElementFormat format;
    bool acts = false;
    ElementAction action;
};

}  // namespace qvlist
