// qvlist /watch, the real exe, against real windows of helper processes
// changed one step at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "DesktopWatch.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"

using test::Hex;
using test::UniqueName;

namespace {

using test::Script;

using Record = std::vector<std::string>;  // time, event, handle, pid, image, class, title

// qvlist /watch /csv, read one record at a time.
class Watcher {
public:
    explicit Watcher(const std::string& switches) : child_(test::QvlistCommand("/watch /csv " + switches)) {
        // The header comes after the first look: from here on every change counts.
        const Record header = Next(30000);
        if (header != Record{"time", "event", "handle", "pid", "image", "class", "title"})
            throw std::runtime_error("no header");
    }
    // The next record about one of these windows; others' are passed over.
    Record NextAbout(const std::vector<HWND>& windows, DWORD timeoutMs = 20000) {
        const DWORD start = GetTickCount();
        for (;;) {
            const Record r = Next(timeoutMs - std::min<DWORD>(timeoutMs - 1, GetTickCount() - start));
            if (r.size() != 7) {
                ADD_FAILURE() << "a record of " << r.size() << " fields";
                continue;
            }
            for (HWND w : windows)
                if (r[2] == Hex(w)) return r;
        }
    }
    // Nothing more about these windows within timeoutMs.
    bool Quiet(const std::vector<HWND>& windows, DWORD timeoutMs) {
        try {
            const Record r = NextAbout(windows, timeoutMs);
            ADD_FAILURE() << "one more: " << r[1] << " " << r[2] << " " << r[6];
            return false;
        } catch (const std::runtime_error&) {
            // Silence from a watch that has ended is no quiet desktop.
            return WaitForSingleObject(child_.Process(), 0) == WAIT_TIMEOUT;
        }
    }
    // The watch has no console to get Ctrl+C from: the test is done with it.
    ~Watcher() { TerminateProcess(child_.Process(), 0); }

private:
    // A record may span lines (CR and LF in a title): lines are read until it parses.
    Record Next(DWORD timeoutMs) {
        std::string text;
        for (;;) {
            text += child_.ReadLine(timeoutMs) + "\r\n";
            try {
                const auto records = test::ParseCsv(text);
                if (records.size() == 1) return records[0];
            } catch (const std::runtime_error&) {
            }
        }
    }
    drive::ChildProcess child_;
};

TEST(Watch, EachChangeGivesItsLineInOrder) {
    Watcher watch("/interval 50 /utf8");
    const std::string cls = UniqueName("QvWatched");
    const std::string retitled = test::Utf8(L"caf\x00E9, \"\x4E2D\" : x");

    Script first;
    const HWND a = first.Open(cls + "A", "first title");
    struct Step {
        std::string command;
        const char* event;
        std::string title;
    } steps[] = {
        {"", "opened", "first title"},
        {"show 0", "shown", "first title"},
        {"title 0\t" + retitled, "retitled", retitled},
        {"hide 0", "hidden", retitled},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event);
        if (!s.command.empty()) first.Do(s.command);
        const Record r = watch.NextAbout({a});
        EXPECT_EQ(r[1], s.event);
        EXPECT_EQ(r[3], std::to_string(first.Id()));
        EXPECT_EQ(r[4], "window_script.exe");
        EXPECT_EQ(r[5], cls + "A");
        EXPECT_EQ(r[6], s.title);
    }
    // Without a window manager Wine keeps a window that was once shown in the
    // list until its process ends: the closed line comes then.
    first.Do("close 0");
    first.End();
    Record r = watch.NextAbout({a});
    EXPECT_EQ(r[1], "closed");
    EXPECT_EQ(r[6], retitled) << "closed names the window as it was last seen";

    Script second;
    const HWND b = second.Open(cls + "B", "second");
    EXPECT_EQ(watch.NextAbout({a, b})[1], "opened");
    second.Do("show 0");
    EXPECT_EQ(watch.NextAbout({a, b})[1], "shown");
    second.Do("front 0");
    r = watch.NextAbout({a, b});
    EXPECT_EQ(r[1], "foreground");
    EXPECT_EQ(r[2], Hex(b));
    EXPECT_EQ(r[3], std::to_string(second.Id()));
    // A window never shown leaves the list at once.
    const HWND c = second.Open(cls + "C", "short-lived");
    EXPECT_EQ(watch.NextAbout({a, b, c})[1], "opened");
    second.Do("close 1");
    r = watch.NextAbout({a, b, c});
    EXPECT_EQ(r[1], "closed");
    EXPECT_EQ(r[2], Hex(c));
    EXPECT_TRUE(watch.Quiet({a, b, c}, 1000));
}

// The platform's creation event catches a window that is gone long before
// the next comparison.
TEST(Watch, AWindowShorterThanTheIntervalIsCaughtAtCreation) {
    Watcher watch("/interval 5000");
    Script script;
    const std::string cls = UniqueName("QvBrief");
    const HWND brief = script.Open(cls, "brief");
    Sleep(300);
    script.Do("close 0");  // never shown: it leaves the list at once
    Record r = watch.NextAbout({brief});
    EXPECT_EQ(r[1], "opened");
    EXPECT_EQ(r[5], cls);
    EXPECT_EQ(r[6], "brief");
    EXPECT_EQ(watch.NextAbout({brief})[1], "closed");
}

TEST(Watch, ForEndsOnTimeAndOutGrowsTheFile) {
    test::TempFile file("QvWatchOut");
    test::WriteWholeFile(file.path, "kept\r\n");
    const std::string cls = UniqueName("QvTimed");
    Script script;
    HWND window = nullptr;
    const DWORD start = GetTickCount();
    const test::RunResult r =
        test::RunConsoleProgram(test::QvlistCommand("/watch /for 3 /interval 20 /out \"" + file.path + "\""),
                                test::Capture::Pipe, 60000, [&] {
                                    Sleep(1000);  // past the first look, which is slower under Wine
                                    window = script.Open(cls, "appended");
                                });
    const DWORD took = GetTickCount() - start;
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_GE(took, 3000u);
    EXPECT_LT(took, 12000u) << "/for 3 did not stop it on time";  // room for a slow start on a busy machine

    const std::vector<std::string> lines = test::Lines(test::ReadWholeFile(file.path));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "kept");
    // time event handle pid image title : class
    const std::string tail = " opened " + Hex(window) + " " + std::to_string(script.Id()) +
                             " window_script.exe appended : " + cls;
    int found = 0;
    for (const std::string& line : lines)
        if (line.size() == 23 + tail.size() && line.compare(23, std::string::npos, tail) == 0) {
            ++found;
            EXPECT_EQ(line[4], '-');
            EXPECT_EQ(line[10], 'T');
            EXPECT_EQ(line[19], '.');
        }
    EXPECT_EQ(found, 1) << test::ReadWholeFile(file.path);
}

TEST(Watch, AClosedPipeEndsItWithOne) {
    Script script;
    const test::RunResult r = test::RunConsoleProgram(test::QvlistCommand("/watch /for 30 /interval 20"),
                                                      test::Capture::ClosedPipe, 60000, [&] {
                                                          Sleep(1000);
                                                          script.Open(UniqueName("QvPipe"), "nobody reads this");
                                                      });
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_EQ(r.err.rfind("qvlist: writing to standard output failed", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("\r\n"), r.err.size() - 2) << r.err;
}

}  // namespace

namespace {

// A window destroyed between the enumeration and its queries gives no line,
// least of all one with another window's text. In this process the first
// window's WM_GETTEXT destroys the second, which lies right below it.
HWND victim;
LRESULT CALLBACK DestroyVictimOnGetText(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_GETTEXT && victim) DestroyWindow(std::exchange(victim, nullptr));
    return DefWindowProcA(window, message, wp, lp);  // the class is registered with the A function
}

TEST(DesktopWatch, WindowDeadBeforeItsQueriesGivesNoLine) {
    for (const auto reading : {Reading::Ansi, Reading::Wide}) {
        SCOPED_TRACE(reading == Reading::Ansi ? "ANSI" : "wide");
        qvlist::DesktopWatch watch(reading);
        watch.Start();
        const std::string killerClass = UniqueName("QvKiller"), victimClass = UniqueName("QvVictim");
        test::TestWindow doomed(victimClass, "victim");
        test::TestWindow killer(killerClass, "killer", test::WindowState::Hidden, DestroyVictimOnGetText);
        victim = doomed.Handle();
        const HWND doomedHandle = doomed.Handle();

        std::vector<qvlist::WindowEvent> events;
        watch.Compare(events);
        EXPECT_EQ(victim, nullptr) << "the window was not destroyed during the comparison";
        int killerLines = 0;
        for (const qvlist::WindowEvent& e : events) {
            EXPECT_NE(e.handle, doomedHandle) << e.name << " for a window that died before its queries";
            EXPECT_NE(e.window.className, victimClass);
            if (e.handle == killer.Handle()) {
                ++killerLines;
                EXPECT_EQ(e.window.className, killerClass);
                EXPECT_EQ(e.window.title, "killer");
            }
        }
        EXPECT_EQ(killerLines, 1);
    }
}

}  // namespace

namespace {

// The test lives on: Ctrl+C is for the watch.
BOOL WINAPI IgnoreControl(DWORD) { return TRUE; }

// Ctrl+C on the console the watch shares with the test: it stops, its last
// line whole, with 0. (Wine sends no Ctrl+Break to a process group.) Last in
// the file: the process keeps the console.
TEST(WatchConsole, CtrlCStopsItCleanly) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    ASSERT_TRUE(SetConsoleCtrlHandler(IgnoreControl, TRUE));
    test::TempFile out("QvCtrlC");
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    const HANDLE file = CreateFileA(out.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                    CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::unique_ptr<void, decltype(&CloseHandle)> fileScope(file, &CloseHandle);
    const PROCESS_INFORMATION pi = drive::StartProcess(test::QvlistCommand("/watch /csv /for 60 /interval 20"),
                                                       nullptr, file, file);
    std::unique_ptr<void, decltype(&CloseHandle)> process(pi.hProcess, &CloseHandle), thread(pi.hThread, &CloseHandle);

    // The header, then a line about a window of ours.
    const DWORD start = GetTickCount();
    while (test::ReadWholeFile(out.path).empty() && GetTickCount() - start < 30000) Sleep(20);
    Script script;
    const HWND window = script.Open(UniqueName("QvCtrlC"), "before Ctrl+C");
    while (test::ReadWholeFile(out.path).find(Hex(window)) == std::string::npos && GetTickCount() - start < 30000)
        Sleep(20);

    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0) << "Ctrl+C did not stop it";
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    std::vector<std::vector<std::string>> records;
    ASSERT_NO_THROW(records = test::ParseCsv(test::ReadWholeFile(out.path)));
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.back()[2], Hex(window));
    EXPECT_EQ(records.back()[6], "before Ctrl+C");
}

}  // namespace
