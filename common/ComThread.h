// COM on the thread that makes this object, until it goes: every proxy the
// thread took must be released before it does. Not started where the
// accessibility libraries cannot be loaded.
#pragma once

#include <objbase.h>

#include "AccessibleLibrary.h"

class ComThread {
public:
    ComThread()
        : started_(Oleacc().Loaded() && SUCCEEDED(Oleacc().initialize(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComThread() {
        if (started_) Oleacc().uninitialize();
    }
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;

    bool Started() const { return started_; }

private:
    bool started_;
};
