#include "record/ElementTargets.h"

#include <atomic>
#include <memory>

#include "ElementAtPoint.h"
#include "ElementWalk.h"
#include "select/ElementSelection.h"
#include "WindowSelectors.h"

namespace qvlist {

namespace {

// The whole reading's time, both walks: the hooks never wait for it, the
// steps do. A process's first reading of a program's own tree takes some
// 2 s under Wine (its COM's start); a program slower than this is not
// waited for.
constexpr double kElementMs = 5000;

using Form = StepArgument::Form;

// The element at the point, its facts, and whether the window holding it
// answered with its own object; read on the walk's thread.
struct AtPoint {
    bool late = false, own = false;
    ElementFacts facts;
};

AtPoint ReadAtPoint(HWND window, POINT point, const Deadline& deadline) {
    ElementWalk walk;
    walk.window = window;
    walk.facts = kElementRole | kElementName | kElementState | kElementDefaultAction;
    ElementSelection selection;
    selection.atPoint = true;
    selection.point = point;
    walk.mayHold = [selection](const Element& e, ElementFacts& f) { return MayHoldElement(selection, e, f); };
    // Shared with the walk's thread, which may outlive this call.
    const auto own = std::make_shared<std::atomic<bool>>(false);
    walk.choose = [point, own, deadline](std::vector<Element>& kept, std::vector<ElementFacts>& facts) {
        const int chosen = HitAmong(point, kept, facts);
        if (chosen >= 0) {
            bool hung = false, answered = false;
            ClientObject(facts[static_cast<std::size_t>(chosen)].handle, deadline.CallLimit(), hung, &answered);
            *own = answered;
        }
        return chosen;
    };
    const WalkedElements walked = WalkElements(walk, deadline);
    AtPoint at;
    at.late = walked.hung || !walked.finished;
    at.own = own->load();
    if (!at.late && walked.elements.size() == 1) at.facts = walked.elements[0];
    return at;
}

// Whether the selection picks this element alone in the window now.
bool PicksAlone(HWND window, const ElementSelection& selection, const ElementFacts& element, const Deadline& deadline) {
    ElementWalk walk;
    walk.window = window;
    walk.keeps = [selection](const Element& e, ElementFacts& f) { return PicksElement(selection, e, f); };
    const WalkedElements walked = WalkElements(walk, deadline);
    return walked.finished && !walked.hung && walked.elements.size() == 1 && walked.elements[0].path == element.path;
}

}  // namespace

ElementTarget ElementTargetAt(HWND window, POINT point) {
    ElementTarget result;
    const Deadline deadline = Deadline::After(kElementMs);
    const AtPoint at = ReadAtPoint(window, point, deadline);
    if (at.late) {
        result.late = L"its element was not read within 5 seconds";
        return result;
    }
    const ElementFacts& f = at.facts;
    // The client object is the host itself: the step is the window's or the control's.
    if (!at.own || f.path.empty()) return result;
    ElementSelection selection;
    StepArguments& arguments = result.target.arguments;
    // A role the program gives as text has no hex form: where no quoting
    // carries it, the name and the path pick the element.
    const WideString role(f.role.begin(), f.role.end());
    if (!f.role.empty() && (f.roleNumber != 0 || CarriedQuoted(role))) {
        selection.byRole = true;
        selection.role = f.roleNumber;
        if (f.roleNumber == 0) selection.roleText = f.role;
        arguments.push_back({L"role", Form::Quoted, f.role});
    }
    if (!f.name.empty()) {
        selection.name = f.name;
        arguments.push_back({L"name", Form::Text, f.name});
    }
    if (!selection.Given() || !PicksAlone(window, selection, f, deadline)) {
        const std::string path = PathText(f.path);
        arguments.push_back({L"elementpath", Form::Word, std::wstring(path.begin(), path.end())});
    }
    result.invokes = !f.defaultAction.empty() && !(f.states & STATE_SYSTEM_UNAVAILABLE);
    result.target.name = f.name.empty() ? f.role : f.name;
    result.target.found = true;
    return result;
}

}  // namespace qvlist
