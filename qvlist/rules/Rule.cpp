#include "rules/Rule.h"

namespace qvlist {

const char* Rule::ActionWord() const {
    return onControls ? ControlActionName(controls.action.kind) : ActionName(action.kind);
}

}  // namespace qvlist
