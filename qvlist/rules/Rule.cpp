#include "rules/Rule.h"

namespace qvlist {

const char* Rule::ActionWord() const {
    if (onElements) return ElementActionName(elements.action.kind);
    return onControls ? ControlActionName(controls.action.kind) : ActionName(action.kind);
}

}  // namespace qvlist
