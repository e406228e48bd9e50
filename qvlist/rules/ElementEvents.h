// The accessibility events of other processes' windows (out of context):
// an object created, destroyed, shown, hidden or reordered, its state or
// name changed. An element rule looks into a window again when its events
// say something changed in it, not at every tick. Delivered while the
// thread pumps its messages; where the platform has no such hook, none
// arrive and Heard says so.
#pragma once

#include <windows.h>

#include <unordered_map>

namespace qvlist {

class ElementEvents {
public:
    ElementEvents();
    ~ElementEvents();
    ElementEvents(const ElementEvents&) = delete;
    ElementEvents& operator=(const ElementEvents&) = delete;

    // Whether events can arrive at all.
    bool Heard() const;
    // For each top-level window, when its last event arrived since the last call.
    std::unordered_map<HWND, double> Take();

private:
    HWINEVENTHOOK hooks_[3] = {};
};

}  // namespace qvlist
