#include "PhysicalPixels.h"

namespace {

using Context = HANDLE;
using SetContext = Context(WINAPI*)(Context);

// Looked up: older systems lack it.
SetContext Setter() {
    static const SetContext set = reinterpret_cast<SetContext>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
    return set;
}

}  // namespace

PhysicalPixels::PhysicalPixels() {
    if (const SetContext set = Setter()) previous_ = set(reinterpret_cast<Context>(-3));  // per monitor
}

PhysicalPixels::~PhysicalPixels() {
    if (previous_) Setter()(previous_);
}
