#include "act/ActionRun.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "act/ActOnWindow.h"
#include "act/ControlRun.h"
#include "act/ElementRun.h"
#include "act/KeysToWindow.h"
#include "act/WindowWait.h"
#include "list/ListText.h"
#include "output/ControlCharacters.h"
#include "select/ControlRecords.h"
#include "select/WindowRecords.h"
#include "TextCodes.h"
#include "watch/Watch.h"
#include "Win32Error.h"
#include "WindowReading.h"

namespace qvlist {

namespace {

using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;

// One line about one window; its title is another program's bytes, so no
// character of it may end the line or start another.
std::string AboutWindow(const WindowFacts& window, const WindowAction& action, const std::string& why) {
    return "qvlist: window " + HandleText(window.handle) + " \"" + BlankControlCharacters(window.title) + "\": " +
           ActionName(action.kind) + ": " + why + "\r\n";
}

// Waits for the selection to be met or to be gone, at the watch's pace and
// with the creation hook. Appear: the windows that met it, read as they were
// then, in `found`. False when the time ran out.
bool Wait(const Selection& selection, const ListFormat& format, const Deadline& deadline, WaitGoal goal,
          std::vector<WindowFacts>& found) {
    const Reading reading = format.NameReading();
    const unsigned facts = goal == WaitGoal::Appear ? format.Facts() : 0;
    WindowFactsReader reader(reading);
    const WindowMatcher matching = [&](const std::vector<HWND>& candidates) {
        reader.Forget();  // a process id seen at the last look may be another process's now
        found = SelectAmong(candidates, selection, reading, facts, reader);
        std::vector<HWND> handles;
        for (const WindowFacts& f : found) handles.push_back(f.handle);
        return handles;
    };
    // Nothing stops a wait but its goal or its time; Ctrl+C ends the program as usual.
    const Handle never(CreateEventW(nullptr, TRUE, FALSE, nullptr), &CloseHandle);
    if (!never) vcl::ThrowLastError("CreateEvent");
    return WaitForWindows(matching, goal, deadline, never.get(), kDefaultIntervalMs).result == WaitOutcome::Result::Met;
}

std::vector<HWND> Handles(const std::vector<WindowFacts>& windows) {
    std::vector<HWND> handles;
    for (const WindowFacts& window : windows) handles.push_back(window.handle);
    return handles;
}

// The windows' elements, or with controls picked, the elements of those.
std::vector<ElementHolder> HoldersOf(const std::vector<WindowFacts>& windows, const ControlRequest& controls,
                                     Reading reading, const Deadline& deadline) {
    std::vector<ElementHolder> holders;
    if (!controls.listed) {
        for (const WindowFacts& window : windows) holders.push_back({window.handle, nullptr});
        return holders;
    }
    ControlTextReader texts(deadline, kControlAnswerLimitMs);
    const PickedControls picked = SelectControls(Handles(windows), controls.selection, reading, 0, texts);
    for (const ControlFacts& c : picked.controls) holders.push_back({c.window, c.handle});
    return holders;
}

// How often a wait looks inside the windows again: each look asks every
// control or walks every tree.
constexpr DWORD kInsideIntervalMs = 250;

// Waits until a control (or an element) inside the windows picked matches,
// the windows picked again at each look. A look has at most the default
// action time, so a hung program holds no wait without a timeout for good.
bool WaitInside(const Selection& selection, const ListFormat& format, const ControlRequest& controls,
                const ElementRequest& elements, const Deadline& deadline, std::vector<WindowFacts>& windows) {
    const Reading reading = format.NameReading();
    for (;;) {
        const Deadline look = Deadline::After(std::min(deadline.LeftMs(), kDefaultActionTimeoutMs));
        bool found = false;
        if (elements.listed) {
            found = ElementsFound(HoldersOf(windows, controls, reading, look), elements, look);
        } else {
            // Shown: a dialog being made may hold a control it replaces
            // before it shows (Wine's Save As box does).
            ControlTextReader texts(look, kControlAnswerLimitMs);
            const PickedControls picked = SelectControls(Handles(windows), controls.selection, reading, 0, texts);
            found = std::any_of(picked.controls.begin(), picked.controls.end(),
                                [](const ControlFacts& c) { return IsWindowVisible(c.handle) != FALSE; });
        }
        if (found) return true;
        if (deadline.Passed()) return false;
        Sleep(static_cast<DWORD>(std::min<double>(kInsideIntervalMs, deadline.LeftMs())));
        windows = SelectWindows(selection, reading, format.Facts());
    }
}

}  // namespace

int ActOrWait(const Selection& selection, const ListFormat& windowFormat, const ActionRequest& request,
              const ControlRequest& controls, const ElementRequest& elements, const Deadline& deadline,
              OutputSink& output, OutputSink& errors) {
    // Controls need their windows' handles alone, read in the same width.
    ListFormat namesOnly;
    namesOnly.utf8 = windowFormat.NameReading() == Reading::Wide;
    const ListFormat& format = controls.listed || elements.listed ? namesOnly : windowFormat;
    const std::string seconds = request.timeoutMs > 0 ? Narrow(request.timeoutText, CP_ACP) : "5";
    std::vector<WindowFacts> windows;
    if (request.wait) {
        if (!Wait(selection, format, deadline, WaitGoal::Appear, windows)) {
            errors.Write("qvlist: /wait: no window matched within " + seconds + " seconds\r\n");
            return 5;
        }
    } else {
        windows = SelectWindows(selection, format.NameReading(), format.Facts());
    }
    if (request.wait && (elements.listed ? elements.selection.Given() : controls.listed && controls.selection.Given())) {
        // The window is there; what is inside it may come later.
        if (!WaitInside(selection, format, controls, elements, deadline, windows)) {
            errors.Write(std::string("qvlist: /wait: no ") + (elements.listed ? "element" : "control") + " matched within " +
                         seconds + " seconds\r\n");
            return 5;
        }
    }
    // What the wait took, the action has not; without a timeout, the action has its own.
    const Deadline acting = deadline.Limited() ? deadline : Deadline::After(kDefaultActionTimeoutMs);
    if (elements.listed) {
        const std::vector<ElementHolder> holders = HoldersOf(windows, controls, format.NameReading(), acting);
        if (holders.empty()) {
            output.Write(ElementListOf(elements.format, format.NameReading(), {}));
            output.Finish();
            return 3;
        }
        return RunElements(holders, elements, format.NameReading(), request.all, acting, seconds, output, errors);
    }
    if (controls.listed) {
        std::vector<HWND> handles;
        for (const WindowFacts& window : windows) handles.push_back(window.handle);
        return RunControls(handles, controls, format.NameReading(), request.all, acting, seconds, output, errors);
    }
    if (!request.acts || windows.empty()) {
        output.Write(ListOf(format, windows));
        output.Finish();
        return windows.empty() ? 3 : 0;
    }
    if (windows.size() > 1 && !request.all) {
        errors.Write("qvlist: " + std::to_string(windows.size()) +
                     " windows match: /all acts on each, or a narrower selection picks one\r\n");
        return 4;
    }
    const WindowAction& action = request.action;
    std::vector<WindowFacts> done;
    int exitCode = 0;
    std::vector<HWND> handles;
    for (const WindowFacts& window : windows) handles.push_back(window.handle);
    const std::vector<ActionOutcome> outcomes = action.kind == WindowAction::Kind::Keys
                                                    ? KeysToWindows(handles, action.keys, acting)
                                                    : ActOnWindows(handles, action, acting);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        WindowFacts& window = windows[i];
        const ActionOutcome& outcome = outcomes[i];
        if (outcome.result == ActionOutcome::Result::Done) {
            done.push_back(std::move(window));
            continue;
        }
        const bool late = outcome.result == ActionOutcome::Result::TimedOut;
        errors.Write(AboutWindow(window, action, late ? "not done within " + seconds + " seconds" : outcome.Reason()));
        if (exitCode == 0) exitCode = late ? 5 : 1;
    }
    output.Write(ListOf(format, done));
    output.Finish();
    return exitCode;
}

int WaitUntilNoneMatches(const Selection& selection, const ActionRequest& request, const Deadline& deadline,
                         OutputSink& errors) {
    std::vector<WindowFacts> unused;
    if (Wait(selection, ListFormat{}, deadline, WaitGoal::Disappear, unused)) return 0;
    errors.Write("qvlist: /waitclose: a window still matched after " + Narrow(request.timeoutText, CP_ACP) + " seconds\r\n");
    return 5;
}

}  // namespace qvlist
