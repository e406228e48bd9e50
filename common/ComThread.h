// COM on the thread that makes this object, until it goes: every proxy the
// thread took must be released before it does.
#pragma once

#include <objbase.h>

class ComThread {
public:
    ComThread() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComThread() {
        if (started_) CoUninitialize();
    }
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;

    bool Started() const { return started_; }

private:
    bool started_;
};
