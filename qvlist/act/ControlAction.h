// One thing qvlist can be asked to do to a control.
#pragma once

#include <string>

#include "act/KeyChord.h"

namespace qvlist {

struct ControlAction {
    enum class Kind { Click, SetText, Send, Keys };
    Kind kind = Kind::Click;
    std::wstring text;  // SetText: the text it is to hold; Send: the characters typed
    KeyChords keys{};   // Keys: pressed in the background
};

// The action as its switch names it, without the slash: "click".
const char* ControlActionName(ControlAction::Kind kind);

}  // namespace qvlist
