#include "act/WindowAction.h"

namespace qvlist {

const char* ActionName(WindowAction::Kind kind) {
    switch (kind) {
    case WindowAction::Kind::Activate: return "activate";
    case WindowAction::Kind::Close: return "close";
    case WindowAction::Kind::Minimize: return "minimize";
    case WindowAction::Kind::Maximize: return "maximize";
    case WindowAction::Kind::Restore: return "restore";
    case WindowAction::Kind::Show: return "show";
    case WindowAction::Kind::Hide: return "hide";
    case WindowAction::Kind::Topmost: return "topmost";
    case WindowAction::Kind::Move: return "move";
    case WindowAction::Kind::Keys: return "keys";
    }
    return "?";
}

}  // namespace qvlist
