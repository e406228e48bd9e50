#include "ChildWindows.h"

#include <exception>

namespace {

struct Collected {
    std::vector<HWND> windows;
    std::exception_ptr failure;
};

// No exception may cross the platform's frames: it is carried out instead.
BOOL CALLBACK Collect(HWND window, LPARAM param) {
    auto* collected = reinterpret_cast<Collected*>(param);
    try {
        collected->windows.push_back(window);
        return TRUE;
    } catch (...) {
        collected->failure = std::current_exception();
        return FALSE;
    }
}

}  // namespace

std::vector<HWND> EnumerateChildWindows(HWND window) {
    Collected collected;
    // Its result tells nothing: FALSE both for no children and for a stop.
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&collected));
    if (collected.failure) std::rethrow_exception(collected.failure);
    return std::move(collected.windows);
}
