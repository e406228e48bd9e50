#include "LowLevelHooks.h"

#include "Win32Error.h"

LowLevelHooks::LowLevelHooks(HOOKPROC mouse, HOOKPROC keys)
    : mouse_(SetWindowsHookExW(WH_MOUSE_LL, mouse, GetModuleHandleW(nullptr), 0)),
      keys_(SetWindowsHookExW(WH_KEYBOARD_LL, keys, GetModuleHandleW(nullptr), 0)) {
    if (mouse_ && keys_) return;
    const DWORD error = GetLastError();
    Unhook();
    SetLastError(error);
    vcl::ThrowLastError("SetWindowsHookEx");
}

void LowLevelHooks::Unhook() {
    if (mouse_) UnhookWindowsHookEx(mouse_);
    if (keys_) UnhookWindowsHookEx(keys_);
    mouse_ = keys_ = nullptr;
}
