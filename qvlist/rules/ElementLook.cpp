#include "rules/ElementLook.h"

#include <functional>
#include <utility>

#include "act/ActOnElement.h"
#include "select/ElementSelection.h"

namespace qvlist {

// What the look's thread and the watch share; the last to let go frees it.
struct ElementLook::Shared {
    std::function<ElementSight()> work;
    ElementSight sight;
    HANDLE done = nullptr;
    ~Shared() {
        if (done) CloseHandle(done);
    }
};

namespace {

std::function<ElementSight()> LookWork(HWND window, const ElementRequest& request, bool all, bool acts, double actionMs,
                                       double lookMs) {
    const ElementSelection selection = request.selection;
    const ElementAction action = request.action;
    const int maxDepth = request.maxDepth;
    return [=] {
        ElementWalk walk;
        walk.window = window;
        walk.maxDepth = maxDepth;
        if (selection.byPath)
            walk.mayHold = [selection](const Element& e, ElementFacts& f) { return MayHoldElement(selection, e, f); };
        // Only an element that could take the action counts: one hidden, or
        // disabled where the action is input, is neither acted on nor refused.
        const bool input = action.kind != ElementAction::Kind::SetValue;
        walk.keeps = [selection, input](const Element& e, ElementFacts& f) {
            if (!PicksElement(selection, e, f)) return false;
            e.Read(f, kElementState);
            if (f.states & STATE_SYSTEM_INVISIBLE) return false;
            return !input || !(f.states & STATE_SYSTEM_UNAVAILABLE);
        };
        if (acts)
            walk.act = [action, all, actionMs](std::vector<Element>& kept, std::vector<ElementFacts>& facts) {
                std::vector<std::string> reasons;
                if (kept.size() > 1 && !all) return reasons;
                for (std::size_t i = 0; i < kept.size(); ++i)
                    reasons.push_back(ActOnElement(kept[i], facts[i], action, Deadline::After(actionMs)));
                return reasons;
            };
        const WalkedElements walked = WalkElements(walk, Deadline::After(lookMs + (acts ? actionMs : 0)));
        ElementSight sight;
        sight.hung = walked.hung;
        for (const ElementFacts& f : walked.elements) {
            if (f.hung) sight.hung = true;
            else ++sight.matched;
        }
        sight.whole = walked.finished || walked.acted;
        sight.acted = walked.acted;
        sight.reasons = walked.reasons;
        return sight;
    };
}

}  // namespace

DWORD WINAPI ElementLook::Run(void* parameter) {
    std::shared_ptr<Shared> shared(std::move(*static_cast<std::shared_ptr<Shared>*>(parameter)));
    delete static_cast<std::shared_ptr<Shared>*>(parameter);
    // No exception leaves the thread: a look that threw found nothing.
    try {
        shared->sight = shared->work();
    } catch (...) {
        shared->sight = {};
    }
    SetEvent(shared->done);
    return 0;
}

ElementLook::ElementLook(HWND window, const ElementRequest& request, bool all, bool acts, double actionMs, double lookMs)
    : shared_(std::make_shared<Shared>()) {
    shared_->work = LookWork(window, request, all, acts, actionMs, lookMs);
    shared_->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!shared_->done) return;  // settled at once, nothing found
    auto* handed = new std::shared_ptr<Shared>(shared_);
    const HANDLE thread = CreateThread(nullptr, 0, &ElementLook::Run, handed, 0, nullptr);
    if (!thread) {
        // No thread to be had: the look is done here and now.
        delete handed;
        Run(new std::shared_ptr<Shared>(shared_));
        return;
    }
    CloseHandle(thread);
}

ElementLook::~ElementLook() = default;

bool ElementLook::Settled() const { return !shared_->done || WaitForSingleObject(shared_->done, 0) == WAIT_OBJECT_0; }

ElementSight ElementLook::Sight() const { return Settled() ? shared_->sight : ElementSight{}; }

}  // namespace qvlist
