#include "rules/ElementEvents.h"

#include <utility>

#include "Milliseconds.h"

namespace qvlist {

namespace {

std::unordered_map<HWND, double> heard;
// More windows than a watch looks into: the rest is dropped, and the looks
// at their pace catch up.
constexpr std::size_t kMostWindows = 4096;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    if (!window) return;
    // No exception unwinds through user32's frames: a change not kept is
    // caught up by the looks at their pace.
    try {
        const HWND top = GetAncestor(window, GA_ROOT);
        if (heard.size() < kMostWindows || heard.count(top)) heard[top ? top : window] = NowMs();
    } catch (...) {
    }
}

HWINEVENTHOOK Hook(DWORD first, DWORD last) {
    return SetWinEventHook(first, last, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

}  // namespace

ElementEvents::ElementEvents()
    : hooks_{Hook(EVENT_OBJECT_CREATE, EVENT_OBJECT_REORDER), Hook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE),
             Hook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE)} {}

ElementEvents::~ElementEvents() {
    for (const HWINEVENTHOOK hook : hooks_)
        if (hook) UnhookWinEvent(hook);
    heard.clear();
}

bool ElementEvents::Heard() const { return hooks_[0] && hooks_[1] && hooks_[2]; }

std::unordered_map<HWND, double> ElementEvents::Take() { return std::exchange(heard, {}); }

}  // namespace qvlist
