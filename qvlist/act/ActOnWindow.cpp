#include "act/ActOnWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "act/HigherRights.h"
#include "PhysicalPixels.h"
#include "Win32Error.h"
#include "WindowActivation.h"
#include "WindowFrame.h"
#include "WindowReading.h"

namespace qvlist {

WindowRefusal RefusalOfLastError(HWND window, const char* call) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) return WindowRefusal::AccessDenied();
    if (error == ERROR_INVALID_WINDOW_HANDLE || !IsWindow(window)) return WindowRefusal::Gone();
    SetLastError(error);
    return WindowRefusal::Platform(vcl::LastErrorText(call));
}

namespace {

using Kind = WindowAction::Kind;
using Result = ActionOutcome::Result;

// How often the window's state is looked at while the action is under way.
constexpr double kPaceMs = 15;

// ShowWindowAsync answers 0 both for a refusal and, for a window of the
// calling thread, for "was hidden": only an error set says it failed.
bool ShowAsync(HWND window, int command, WindowRefusal& refusal) {
    SetLastError(ERROR_SUCCESS);
    if (ShowWindowAsync(window, command) || GetLastError() == ERROR_SUCCESS) return true;
    refusal = RefusalOfLastError(window, "ShowWindowAsync");
    return false;
}

// A coordinate out of an int's range stops at its end: the window cannot
// get there, and the check then says where it went.
int Clamped(long long value) {
    return static_cast<int>(std::min<long long>(std::max<long long>(value, INT_MIN), INT_MAX));
}

// The place is the visible frame's, as /json reports it: the window
// rectangle asked for is the frame's place widened by the window's invisible
// borders, in the frame's physical pixels.
bool AskMove(HWND window, const WindowPlace& p, UINT flags, WindowRefusal& refusal) {
    PhysicalPixels physical;
    RECT b;
    if (!ReadFrameBorders(window, b)) {
        refusal = RefusalOfLastError(window, "GetWindowRect");
        return false;
    }
    const int x = Clamped(static_cast<long long>(p.x) - b.left), y = Clamped(static_cast<long long>(p.y) - b.top);
    const int width = Clamped(static_cast<long long>(p.width) + b.left + b.right);
    const int height = Clamped(static_cast<long long>(p.height) + b.top + b.bottom);
    if (SetWindowPos(window, nullptr, x, y, width, height, flags | SWP_NOZORDER | (p.sized ? 0 : SWP_NOSIZE)))
        return true;
    refusal = RefusalOfLastError(window, "SetWindowPos");
    return false;
}

// A window's normal place (where it restores) is kept in workspace
// coordinates, from its screen's work area, unless it is a tool window.
POINT WorkspaceOffset(HWND window, const RECT& onScreen) {
    if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return {0, 0};
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&onScreen, MONITOR_DEFAULTTONEAREST), &info)) return {0, 0};
    return {info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

// Where a minimised window restores: its frame there, as the frame is read
// once it is back, in physical pixels. False when the window is gone.
bool ReadRestoredFrame(HWND window, RECT& frame) {
    PhysicalPixels physical;
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    RECT b;
    if (!GetWindowPlacement(window, &wp) || !ReadFrameBorders(window, b)) return false;
    const POINT o = WorkspaceOffset(window, wp.rcNormalPosition);
    const RECT& n = wp.rcNormalPosition;
    frame = {n.left + o.x + b.left, n.top + o.y + b.top, n.right + o.x - b.right, n.bottom + o.y - b.bottom};
    return true;
}

// A minimised window stays minimised: the place is where it restores. The
// platform posts the request to the window's thread (where the threads'
// input differs), so a hung program cannot hold this one. Refused without
// a reason (Wine, for another program's window), it is refused: moved as
// it is, a minimised window would never show the place asked.
bool AskRestoredPlace(HWND window, const WindowPlace& p, WindowRefusal& refusal) {
    PhysicalPixels physical;
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    RECT b;
    if (!GetWindowPlacement(window, &wp) || !ReadFrameBorders(window, b)) {
        refusal = RefusalOfLastError(window, "GetWindowPlacement");
        return false;
    }
    const long long width = p.sized ? static_cast<long long>(p.width) + b.left + b.right
                                    : static_cast<long long>(wp.rcNormalPosition.right) - wp.rcNormalPosition.left;
    const long long height = p.sized ? static_cast<long long>(p.height) + b.top + b.bottom
                                     : static_cast<long long>(wp.rcNormalPosition.bottom) - wp.rcNormalPosition.top;
    const long long x = static_cast<long long>(p.x) - b.left, y = static_cast<long long>(p.y) - b.top;
    RECT r = {Clamped(x), Clamped(y), Clamped(x + width), Clamped(y + height)};
    const POINT o = WorkspaceOffset(window, r);
    OffsetRect(&r, -o.x, -o.y);
    wp.rcNormalPosition = r;
    wp.flags = (wp.flags & WPF_RESTORETOMAXIMIZED) | WPF_ASYNCWINDOWPLACEMENT;
    wp.showCmd = SW_SHOWMINNOACTIVE;
    SetLastError(ERROR_SUCCESS);
    if (SetWindowPlacement(window, &wp)) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_SUCCESS && IsWindow(window)) {
        refusal = WindowRefusal::Platform("the platform does not place this minimised window: restore it first");
    } else {
        SetLastError(error);
        refusal = RefusalOfLastError(window, "SetWindowPlacement");
    }
    return false;
}

// Asks for the action with calls that never wait on the window's program;
// false with the reason when the platform refuses at once.
bool Ask(HWND window, const WindowAction& action, WindowRefusal& refusal) {
    const UINT async = SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;
    switch (action.kind) {
    case Kind::Close:
        if (PostMessageW(window, WM_CLOSE, 0, 0)) return true;
        refusal = RefusalOfLastError(window, "PostMessage(WM_CLOSE)");
        return false;
    case Kind::Activate:
        // As the main window's "Bring window to front" asks it.
        refusal = ActivateWindow(window);
        return !refusal;
    case Kind::Minimize: return ShowAsync(window, SW_MINIMIZE, refusal);
    case Kind::Maximize: return ShowAsync(window, SW_MAXIMIZE, refusal);
    case Kind::Restore: return ShowAsync(window, SW_RESTORE, refusal);
    case Kind::Show: return ShowAsync(window, SW_SHOW, refusal);
    case Kind::Hide: return ShowAsync(window, SW_HIDE, refusal);
    case Kind::Topmost:
        if (SetWindowPos(window, action.topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                         async | SWP_NOMOVE | SWP_NOSIZE))
            return true;
        refusal = RefusalOfLastError(window, "SetWindowPos");
        return false;
    case Kind::Move:
        if (IsIconic(window)) return AskRestoredPlace(window, action.place, refusal);
        return AskMove(window, action.place, async, refusal);
    case Kind::Keys: break;  // KeysToWindow's
    }
    return true;
}

bool Placed(const RECT& frame, const WindowPlace& p) {
    return frame.left == p.x && frame.top == p.y &&
           (!p.sized || (frame.right - frame.left == p.width && frame.bottom - frame.top == p.height));
}

// The window's state shows the action done.
bool Shows(HWND window, const WindowAction& action) {
    switch (action.kind) {
    case Kind::Close: return !IsWindow(window);
    case Kind::Activate: return GetForegroundWindow() == window && !IsIconic(window);
    case Kind::Minimize: return IsIconic(window);
    case Kind::Maximize: return IsZoomed(window) && IsWindowVisible(window);
    case Kind::Restore: return IsWindowVisible(window) && !IsIconic(window) && !IsZoomed(window);
    case Kind::Show: return IsWindowVisible(window);
    case Kind::Hide: return !IsWindowVisible(window);
    case Kind::Topmost: return ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == action.topmost;
    case Kind::Move: {
        RECT frame;
        if (IsIconic(window) && ReadRestoredFrame(window, frame) && Placed(frame, action.place)) return true;
        return ReadWindowFrame(window, frame) && Placed(frame, action.place);
    }
    case Kind::Keys: break;
    }
    return false;
}

std::string Rectangle(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
           std::to_string(r.bottom - r.top);
}

}  // namespace

namespace {

// One window's action once asked: watched until it shows or the time is up.
struct Pending {
    HWND window;
    RECT before;
    bool settled;
    ActionOutcome outcome;
    // Restore: minimised at the start, so it may come back maximised, as it
    // was before; asked once more, it goes to its normal place.
    bool restoreAgain = false;
};

// For /close a window that is gone is done; for the others it is a failure.
ActionOutcome Gone(const WindowAction& action) {
    if (action.kind == Kind::Close) return {Result::Done, {}};
    return {Result::Failed, WindowRefusal::Gone()};
}

Pending Start(HWND window, const WindowAction& action) {
    Pending p{window, {}, true, Gone(action)};
    if (!IsWindow(window)) return p;
    // Its program would drop what we ask, often without a word.
    if (RunsWithHigherRights(WindowProcessId(window))) {
        p.outcome = {Result::Failed, WindowRefusal::AccessDenied()};
        return p;
    }
    GetWindowRect(window, &p.before);
    p.restoreAgain = action.kind == Kind::Restore && IsIconic(window);
    WindowRefusal refusal;
    if (!Ask(window, action, refusal)) {
        if (refusal.kind != WindowRefusal::Kind::Gone) p.outcome = {Result::Failed, refusal};
        return p;
    }
    p.settled = false;
    return p;
}

// Settles the action if the window's state now shows it done or the window is gone.
void Check(Pending& p, const WindowAction& action) {
    const bool shown = Shows(p.window, action);
    // A state read from a window that died meanwhile means nothing.
    if (!IsWindow(p.window)) {
        p.outcome = Gone(action);
    } else if (shown) {
        p.outcome = {Result::Done, {}};
    } else if (p.restoreAgain && IsZoomed(p.window) && !IsIconic(p.window)) {
        p.restoreAgain = false;
        WindowRefusal refusal;
        if (ShowAsync(p.window, SW_RESTORE, refusal)) return;
        p.outcome = {Result::Failed, refusal};
    } else {
        return;
    }
    p.settled = true;
}

ActionOutcome OutOfTime(const Pending& p, const WindowAction& action) {
    // The window moved, but not where it was asked to (its least or greatest
    // size, say): told by its frame, as the place was asked.
    RECT after = {}, frame;
    if (action.kind == Kind::Move && GetWindowRect(p.window, &after) && !EqualRect(&after, &p.before) &&
        ReadWindowFrame(p.window, frame))
        return {Result::Failed, WindowRefusal::Platform("it went to " + Rectangle(frame) + " instead")};
    return {Result::TimedOut, {}};
}

// Every window asked first, then all watched together: windows of one hung
// program cost the timeout once, not once each.
void Settle(std::vector<Pending>& pending, const WindowAction& action, const Deadline& deadline) {
    for (;;) {
        bool open = false;
        for (Pending& p : pending)
            if (!p.settled) {
                Check(p, action);
                open = open || !p.settled;
            }
        if (!open) return;
        if (deadline.Passed()) break;
        Sleep(static_cast<DWORD>(std::ceil(std::min(kPaceMs, deadline.LeftMs()))));
    }
    for (Pending& p : pending)
        if (!p.settled) p.outcome = OutOfTime(p, action);
}

}  // namespace

ActionOutcome ActOnWindow(HWND window, const WindowAction& action, double timeoutMs) {
    return ActOnWindows({window}, action, Deadline::After(timeoutMs)).front();
}

std::vector<ActionOutcome> ActOnWindows(const std::vector<HWND>& windows, const WindowAction& action,
                                        const Deadline& deadline) {
    std::vector<ActionOutcome> outcomes;
    outcomes.reserve(windows.size());
    if (action.kind == Kind::Activate) {
        // Only one window can be in front: each is brought there in turn,
        // within what is left of the one deadline.
        for (const HWND window : windows) {
            // Nothing is brought in front once the time is up.
            if (deadline.Passed()) {
                outcomes.push_back({Result::TimedOut, {}});
                continue;
            }
            std::vector<Pending> one{Start(window, action)};
            Settle(one, action, deadline);
            outcomes.push_back(one.front().outcome);
        }
        return outcomes;
    }
    std::vector<Pending> pending;
    pending.reserve(windows.size());
    for (const HWND window : windows) pending.push_back(Start(window, action));
    Settle(pending, action, deadline);
    for (const Pending& p : pending) outcomes.push_back(p.outcome);
    return outcomes;
}

}  // namespace qvlist
