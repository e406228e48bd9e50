// What a run is asked to do to the windows it picks: wait for them, act on
// them, and how long all of it may take.
#pragma once

#include <string>

#include "act/WindowAction.h"

namespace qvlist {

// An action's time to be done without /timeout.
constexpr double kDefaultActionTimeoutMs = 5000;

struct ActionRequest {
    bool acts = false;  // an action switch was given: action
    WindowAction action;
    bool all = false;        // /all: act on every window picked
    bool once = false;       // /once: a watch's control action once in a window's life
    bool wait = false;       // /wait: until a window matches
    bool waitClose = false;  // /waitclose: until none does
    double timeoutMs = 0;    // /timeout; 0: not given
    std::wstring timeoutText;  // as given, for the line saying it ran out

    bool Waits() const { return wait || waitClose; }
};

}  // namespace qvlist
