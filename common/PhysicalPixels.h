// Coordinates in physical pixels for the calling thread while one of these
// lives, where the system can say so (Windows 10 1607 and later); a program
// that is only system-DPI-aware is otherwise given scaled ones for some
// windows.
#pragma once

#include <windows.h>

class PhysicalPixels {
public:
    PhysicalPixels() {
        if (const SetContext set = Setter()) previous_ = set(reinterpret_cast<Context>(-3));  // per monitor
    }
    ~PhysicalPixels() {
        if (previous_) Setter()(previous_);
    }
    PhysicalPixels(const PhysicalPixels&) = delete;
    PhysicalPixels& operator=(const PhysicalPixels&) = delete;

private:
    using Context = HANDLE;
    using SetContext = Context(WINAPI*)(Context);
    static SetContext Setter() {
        static const SetContext set = reinterpret_cast<SetContext>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
        return set;
    }
    Context previous_ = nullptr;
};
