#include "act/ControlAction.h"

namespace qvlist {

const char* ControlActionName(ControlAction::Kind kind) {
    switch (kind) {
    case ControlAction::Kind::Click: return "click";
    case ControlAction::Kind::SetText: return "settext";
    case ControlAction::Kind::Send: return "send";
    case ControlAction::Kind::Keys: return "keys";
    }
    return "?";
}

}  // namespace qvlist
