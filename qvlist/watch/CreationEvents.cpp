#include "watch/CreationEvents.h"

#include <exception>
#include <utility>

namespace qvlist {

namespace {

std::vector<HWND> created;
// An exception cannot unwind through user32's frames: the hook parks it here.
std::exception_ptr hookFailure;

void CALLBACK OnCreate(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object != OBJID_WINDOW || child != CHILDID_SELF || !window) return;
    try {
        created.push_back(window);
    } catch (...) {
        hookFailure = std::current_exception();
    }
}

}  // namespace

CreationEvents::CreationEvents()
    : hook_(SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnCreate, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)) {}

CreationEvents::~CreationEvents() {
    if (hook_) UnhookWinEvent(hook_);
    created.clear();
    hookFailure = nullptr;
}

bool CreationEvents::Pending() const { return !created.empty() || hookFailure; }

std::vector<HWND> CreationEvents::Take() {
    if (hookFailure) std::rethrow_exception(std::exchange(hookFailure, nullptr));
    return std::exchange(created, {});
}

}  // namespace qvlist
