#include "WindowActivation.h"

WindowRefusal ActivateWindow(HWND window) {
    if (!IsWindow(window)) return WindowRefusal::Gone();
    if (IsIconic(window)) {
        // For a window of the calling thread ShowWindowAsync answers 0 for
        // "was hidden" too: only an error set says it failed.
        SetLastError(ERROR_SUCCESS);
        if (!ShowWindowAsync(window, SW_RESTORE) && GetLastError() != ERROR_SUCCESS)
            return IsWindow(window) ? WindowRefusal::Platform("the platform refused to restore it") : WindowRefusal::Gone();
    }
    if (!SetForegroundWindow(window))
        return IsWindow(window) ? WindowRefusal::Platform("the platform refused to make it the foreground window")
                                : WindowRefusal::Gone();
    return {};
}
