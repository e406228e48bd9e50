// The low-level mouse and keyboard hooks of the calling thread, both or a
// throw, gone with the object: how a program sees the user's presses before
// any window gets them.
#pragma once

#include <windows.h>

class LowLevelHooks {
public:
    // Throws naming the platform's error if either cannot be set.
    LowLevelHooks(HOOKPROC mouse, HOOKPROC keys);
    ~LowLevelHooks() { Unhook(); }
    LowLevelHooks(const LowLevelHooks&) = delete;
    LowLevelHooks& operator=(const LowLevelHooks&) = delete;

    // Both removed now, as the platform removes a hook that answered too slowly.
    void Unhook();

private:
    HHOOK mouse_, keys_;
};
