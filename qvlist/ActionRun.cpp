#include "ActionRun.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ActOnWindow.h"
#include "ControlCharacters.h"
#include "ControlRun.h"
#include "Milliseconds.h"
#include "ListText.h"
#include "WindowReading.h"
#include "WindowRecords.h"
#include "WindowWait.h"
#include "Win32Error.h"

namespace qvlist {

namespace {

using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;

// Seconds as a person would write them: 5, 0.25.
std::string Seconds(double ms) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", ms / 1000.0);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// One line about one window; its title is another program's bytes, so no
// character of it may end the line or start another.
std::string AboutWindow(const WindowFacts& window, const WindowAction& action, const std::string& why) {
    return "qvlist: window " + HandleText(window.handle) + " \"" + BlankControlCharacters(window.title) + "\": " +
           ActionName(action.kind) + ": " + why + "\r\n";
}

// Waits for the selection to be met or to be gone, at the watch's pace and
// with the creation hook. Appear: the windows that met it, read as they were
// then, in `found`. False when the time ran out.
bool Wait(const Options& options, WaitGoal goal, std::vector<WindowFacts>& found) {
    const Reading reading = ListReading(options);
    const unsigned facts = goal == WaitGoal::Appear ? ListFacts(options) : 0;
    WindowFactsReader reader(reading);
    const WindowMatcher matching = [&](const std::vector<HWND>& candidates) {
        reader.Forget();  // a process id seen at the last look may be another process's now
        found = SelectAmong(candidates, options.selection, options.empty, reading, facts, reader);
        std::vector<HWND> handles;
        for (const WindowFacts& f : found) handles.push_back(f.handle);
        return handles;
    };
    // Nothing stops a wait but its goal or its time; Ctrl+C ends the program as usual.
    const Handle never(CreateEventW(nullptr, TRUE, FALSE, nullptr), &CloseHandle);
    if (!never) vcl::ThrowLastError("CreateEvent");
    const double timeout = options.timeoutMs > 0 ? options.timeoutMs : kNoTimeLimit;
    return WaitForWindows(matching, goal, timeout, never.get(), kDefaultIntervalMs).result == WaitOutcome::Result::Met;
}

}  // namespace

int ActOrWait(const Options& options, OutputSink& output, OutputSink& errors) {
    std::vector<WindowFacts> windows;
    if (options.wait) {
        if (!Wait(options, WaitGoal::Appear, windows)) return 5;
    } else {
        // Controls need the windows' handles alone.
        const unsigned facts = options.controls.listed ? 0 : ListFacts(options);
        windows = SelectWindows(options.selection, options.empty, ListReading(options), facts);
    }
    if (options.controls.listed) {
        std::vector<HWND> handles;
        for (const WindowFacts& window : windows) handles.push_back(window.handle);
        const double timeout = options.timeoutMs > 0 ? options.timeoutMs : kDefaultActionTimeoutMs;
        return RunControls(handles, options.controls, ListReading(options), options.all, NowMs() + timeout, output,
                           errors);
    }
    if (!options.acts || windows.empty()) {
        output.Write(ListOf(options, windows));
        output.Finish();
        return windows.empty() ? 3 : 0;
    }
    if (windows.size() > 1 && !options.all) {
        errors.Write("qvlist: " + std::to_string(windows.size()) +
                     " windows match: /all acts on each, or a narrower selection picks one\r\n");
        return 4;
    }
    const WindowAction& action = options.windowAction;
    const double timeout = options.timeoutMs > 0 ? options.timeoutMs : kDefaultActionTimeoutMs;
    std::vector<WindowFacts> done;
    int exitCode = 0;
    std::vector<HWND> handles;
    for (const WindowFacts& window : windows) handles.push_back(window.handle);
    const std::vector<ActionOutcome> outcomes = ActOnWindows(handles, action, timeout);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        WindowFacts& window = windows[i];
        const ActionOutcome& outcome = outcomes[i];
        if (outcome.result == ActionOutcome::Result::Done) {
            done.push_back(std::move(window));
            continue;
        }
        const bool late = outcome.result == ActionOutcome::Result::TimedOut;
        errors.Write(AboutWindow(window, action, late ? "not done within " + Seconds(timeout) + " seconds" : outcome.reason));
        if (exitCode == 0) exitCode = late ? 5 : 1;
    }
    output.Write(ListOf(options, done));
    output.Finish();
    return exitCode;
}

int WaitUntilNoneMatches(const Options& options) {
    std::vector<WindowFacts> unused;
    return Wait(options, WaitGoal::Disappear, unused) ? 0 : 5;
}

}  // namespace qvlist
