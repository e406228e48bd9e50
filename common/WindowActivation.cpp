#include "WindowActivation.h"

std::string ActivateWindow(HWND window) {
    const char gone[] = "the window no longer exists";
    if (!IsWindow(window)) return gone;
    if (IsIconic(window)) {
        // For a window of the calling thread ShowWindowAsync answers 0 for
        // "was hidden" too: only an error set says it failed.
        SetLastError(ERROR_SUCCESS);
        if (!ShowWindowAsync(window, SW_RESTORE) && GetLastError() != ERROR_SUCCESS)
            return IsWindow(window) ? "the platform refused to restore it" : gone;
    }
    if (!SetForegroundWindow(window))
        return IsWindow(window) ? "the platform refused to make it the foreground window" : gone;
    return {};
}
