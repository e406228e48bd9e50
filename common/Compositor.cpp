#include "Compositor.h"

#include "DllSearch.h"

namespace {

// Named here: the headers of the oldest systems the programs run on lack them.
constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
constexpr DWORD kCloaked = 14;             // DWMWA_CLOAKED, Windows 8 and later

template <class Function>
Function Lookup(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

Compositor::Compositor() {
    static const HMODULE dwm = LoadSystemLibrary("dwmapi.dll");
    using IsEnabled = HRESULT(WINAPI*)(BOOL*);
    const auto isEnabled = Lookup<IsEnabled>(dwm, "DwmIsCompositionEnabled");
    BOOL enabled = FALSE;
    if (isEnabled && SUCCEEDED(isEnabled(&enabled)) && enabled)
        getAttribute_ = Lookup<GetAttribute>(dwm, "DwmGetWindowAttribute");
}

bool Compositor::Cloaked(HWND window) const {
    DWORD cloaked = 0;
    return getAttribute_ && SUCCEEDED(getAttribute_(window, kCloaked, &cloaked, sizeof cloaked)) && cloaked != 0;
}

bool Compositor::FrameBounds(HWND window, RECT& frame) const {
    RECT bounds = {};
    if (!getAttribute_ || FAILED(getAttribute_(window, kExtendedFrameBounds, &bounds, sizeof bounds))) return false;
    frame = bounds;
    return true;
}
