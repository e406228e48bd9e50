#include "ElementWalk.h"

#include <atomic>
#include <memory>
#include <utility>

#include "AccessibleLibrary.h"
#include "ComThread.h"

namespace {

class Lock {
public:
    explicit Lock(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
    ~Lock() { LeaveCriticalSection(&section_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CRITICAL_SECTION& section_;
};

// What the walk's thread and the caller share; the last of them to let go
// frees it, so a thread given up never writes into freed memory.
struct Shared {
    ElementWalk walk;
    Deadline deadline;
    CRITICAL_SECTION section;
    HANDLE done = nullptr;
    std::atomic<bool> givenUp{false};
    WalkedElements result;
    bool reading = false;  // current holds the element being read
    ElementFacts current;

    Shared(const ElementWalk& w, const Deadline& d) : walk(w), deadline(d) { InitializeCriticalSection(&section); }
    ~Shared() {
        DeleteCriticalSection(&section);
        if (done) CloseHandle(done);
    }
};

struct Pending {
    Element element;
    ElementFacts facts;
};

bool GivenUp(const Shared& s) { return s.givenUp.load() || s.deadline.Passed(); }

// A child that is a control's window object stands for the control: its
// client object takes its place, which holds what the control has.
void StepIntoControl(Pending& child, HWND top, const Deadline& deadline) {
    if (child.element.Child() != CHILDID_SELF) return;
    child.element.Read(child.facts, kElementRole);
    if (child.facts.roleNumber != 0 && child.facts.roleNumber != ROLE_SYSTEM_WINDOW) return;
    HWND window = nullptr;
    if (FAILED(Oleacc().windowOf(child.element.Object(), &window)) || !window || window == child.facts.handle ||
        !IsChild(top, window))
        return;
    bool hung = false;
    Element client = ClientObject(window, deadline.CallLimit(), hung);
    if (!client) return;
    child.element = std::move(client);
    ElementFacts facts;
    facts.window = child.facts.window;
    facts.handle = window;
    facts.path = std::move(child.facts.path);
    child.facts = std::move(facts);
}

void Walk(Shared& s) {
    const ElementWalk& walk = s.walk;
    const HWND holder = walk.control ? walk.control : walk.window;
    bool hung = false;
    Element root = ClientObject(holder, s.deadline.CallLimit(), hung);
    if (!root) {
        Lock lock(s.section);
        s.result.hung = hung;
        s.result.finished = true;
        if (hung) {
            ElementFacts late;
            late.window = walk.window;
            late.handle = holder;
            late.hung = true;
            s.result.elements.push_back(std::move(late));
        }
        return;
    }
    std::vector<Element> kept;
    std::vector<Pending> stack;
    stack.push_back({std::move(root), {}});
    stack.back().facts.window = walk.window;
    stack.back().facts.handle = holder;
    while (!stack.empty()) {
        if (GivenUp(s)) return;
        Pending next = std::move(stack.back());
        stack.pop_back();
        {
            Lock lock(s.section);
            s.current = next.facts;
            s.reading = true;
        }
        if (walk.mayHold && !walk.mayHold(next.element, next.facts)) continue;
        const bool keep = !walk.keeps || walk.keeps(next.element, next.facts);
        if (keep) next.element.Read(next.facts, walk.facts);
        if (GivenUp(s)) return;
        const int depth = static_cast<int>(next.facts.Depth());
        std::vector<Element> children;
        if (walk.maxDepth < 0 || depth < walk.maxDepth) children = next.element.Children();
        std::vector<Pending> pending;
        for (std::size_t i = 0; i < children.size(); ++i) {
            Pending child{std::move(children[i]), {}};
            child.facts.window = walk.window;
            child.facts.handle = next.facts.handle;
            child.facts.path = next.facts.path;
            child.facts.path.push_back(static_cast<int>(i + 1));
            StepIntoControl(child, walk.window, s.deadline);
            pending.push_back(std::move(child));
        }
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) stack.push_back(std::move(*it));
        Lock lock(s.section);
        s.reading = false;
        ++s.result.read;
        if (keep) {
            s.result.elements.push_back(next.facts);
            if (walk.act || walk.choose) kept.push_back(std::move(next.element));
        }
    }
    std::vector<ElementFacts> facts;
    {
        Lock lock(s.section);
        facts = s.result.elements;
    }
    if (walk.choose) {
        const int chosen = walk.choose(kept, facts);
        if (chosen >= 0) {
            Element one = std::move(kept[static_cast<std::size_t>(chosen)]);
            ElementFacts oneFacts = facts[static_cast<std::size_t>(chosen)];
            kept.clear();
            facts.clear();
            kept.push_back(std::move(one));
            facts.push_back(std::move(oneFacts));
            kept.back().Read(facts.back(), walk.facts);
        } else {
            kept.clear();
            facts.clear();
        }
        Lock lock(s.section);
        s.result.elements = facts;
    }
    if (walk.act && !GivenUp(s)) {
        std::vector<std::string> reasons = walk.act(kept, facts);
        Lock lock(s.section);
        s.result.elements = std::move(facts);
        s.result.reasons = std::move(reasons);
        s.result.acted = true;
    }
    Lock lock(s.section);
    s.result.finished = !s.givenUp.load();
}

DWORD WINAPI Run(void* parameter) {
    std::shared_ptr<Shared> shared(std::move(*static_cast<std::shared_ptr<Shared>*>(parameter)));
    delete static_cast<std::shared_ptr<Shared>*>(parameter);
    // No exception leaves the thread: what was read stands, unfinished.
    try {
        const ComThread com;
        if (com.Started()) Walk(*shared);
    } catch (...) {
    }
    SetEvent(shared->done);
    return 0;
}

}  // namespace

WalkedElements WalkElements(const ElementWalk& walk, const Deadline& deadline) {
    auto shared = std::make_shared<Shared>(walk, deadline);
    shared->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!shared->done) return {};
    auto* handed = new std::shared_ptr<Shared>(shared);
    const HANDLE thread = CreateThread(nullptr, 0, &Run, handed, 0, nullptr);
    if (!thread) {
        delete handed;
        return {};
    }
    CloseHandle(thread);
    const DWORD limit = deadline.Limited() ? deadline.CallLimit() : INFINITE;
    const bool ended = WaitForSingleObject(shared->done, limit) == WAIT_OBJECT_0;
    Lock lock(shared->section);
    shared->givenUp = true;
    WalkedElements result = shared->result;
    if (!ended || !result.finished) {
        result.finished = false;
        if (shared->reading) {
            ElementFacts late = shared->current;
            late.hung = true;
            result.elements.push_back(std::move(late));
        }
    }
    return result;
}
