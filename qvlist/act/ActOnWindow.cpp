#include "act/ActOnWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "act/HigherRights.h"
#include "Milliseconds.h"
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
    case Kind::Move: return AskMove(window, action.place, async, refusal);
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
void Settle(std::vector<Pending>& pending, const WindowAction& action, double deadline) {
    for (;;) {
        bool open = false;
        for (Pending& p : pending)
            if (!p.settled) {
                Check(p, action);
                open = open || !p.settled;
            }
        if (!open) return;
        const double left = deadline - NowMs();
        if (left <= 0) break;
        Sleep(static_cast<DWORD>(std::ceil(std::min(kPaceMs, left))));
    }
    for (Pending& p : pending)
        if (!p.settled) p.outcome = OutOfTime(p, action);
}

}  // namespace

ActionOutcome ActOnWindow(HWND window, const WindowAction& action, double timeoutMs) {
    return ActOnWindows({window}, action, NowMs() + timeoutMs).front();
}

std::vector<ActionOutcome> ActOnWindows(const std::vector<HWND>& windows, const WindowAction& action,
                                        double deadline) {
    std::vector<ActionOutcome> outcomes;
    outcomes.reserve(windows.size());
    if (action.kind == Kind::Activate) {
        // Only one window can be in front: each is brought there in turn,
        // within what is left of the one deadline.
        for (const HWND window : windows) {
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
