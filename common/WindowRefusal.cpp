#include "WindowRefusal.h"

#include "Win32Error.h"

std::string RefusalText(const WindowRefusal& refusal) {
    switch (refusal.kind) {
    case WindowRefusal::Kind::None: return {};
    case WindowRefusal::Kind::Gone: return "the window no longer exists";
    case WindowRefusal::Kind::AccessDenied: return "access denied";
    case WindowRefusal::Kind::Platform: return refusal.words;
    }
    return refusal.words;
}

WindowRefusal RefusalOfLastError(HWND window, const char* call) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) return WindowRefusal::AccessDenied();
    if (error == ERROR_INVALID_WINDOW_HANDLE || !IsWindow(window)) return WindowRefusal::Gone();
    SetLastError(error);
    return WindowRefusal::Platform(vcl::LastErrorText(call));
}
