#include "WindowEnumeration.h"

#include <exception>
#include <memory>
#include <utility>

#include "Win32Error.h"

vcl::TList* WindowHandles = nullptr;
BOOL(WINAPI* EnumerateTopLevelWindows)(WNDENUMPROC, LPARAM) = EnumWindows;

namespace {

// An exception cannot unwind through user32's frames: the callback parks it
// here and EnumerateWindowHandles rethrows it once EnumWindows has returned.
std::exception_ptr EnumerationFailure;

struct HandleListScope {
    std::unique_ptr<vcl::TList> list{new vcl::TList};
    HandleListScope() { WindowHandles = list.get(); }
    ~HandleListScope() { WindowHandles = nullptr; }
};

}  // namespace

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM /*Param*/) {
    try {
        WindowHandles->Add(Handle);
        return ~BOOL{0};
    } catch (...) {
        EnumerationFailure = std::current_exception();
        return FALSE;
    }
}

std::vector<HWND> EnumerateWindowHandles() {
    HandleListScope handles;
    EnumerationFailure = nullptr;
    const BOOL enumerated = EnumerateTopLevelWindows(CollectWindowHandle, 0);
    if (EnumerationFailure) std::rethrow_exception(std::exchange(EnumerationFailure, nullptr));
    // A part of the desktop is no list of it: an empty list would say every window closed.
    if (!enumerated) throw EnumerationFailed(vcl::LastErrorText("EnumWindows"));
    std::vector<HWND> windows(handles.list->Count());
    for (std::size_t i = 0; i < windows.size(); ++i) windows[i] = static_cast<HWND>(handles.list->Items(i));
    return windows;
}
