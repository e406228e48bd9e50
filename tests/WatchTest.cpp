// qvlist /watch, the real exe, against real windows of helper processes
// changed one step at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "FailingEnumeration.h"
#include "Json.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"
#include "watch/DesktopWatch.h"
#include "watch/Watch.h"
#include "watch/WatchLine.h"

using test::Hex;
using test::UniqueName;

namespace {

using Script = test::ScriptedWindows;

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
            // Records about other windows go on the same limit.
            if (GetTickCount() - start > timeoutMs)
                throw std::runtime_error("no record about the windows within " + std::to_string(timeoutMs) + " ms");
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
        return test::NextCsvRecord(child_, timeoutMs);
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

// qvlist /watch /json with a selection: JSON Lines, each about a window that
// matches at the moment of its event.
TEST(Watch, PicksWindowsAtTheirEventsAndWritesJsonLines) {
    const std::string cls = UniqueName("QvPicked");
    drive::ChildProcess watch(test::QvlistCommand("/watch /json /interval 50 /title keep /class " + cls));
    Script script;
    std::vector<HWND> ignored;
    // The next line about one of these windows; lines about others are passed over.
    const auto nextAbout = [&](const std::vector<HWND>& windows, DWORD timeoutMs) {
        for (const DWORD start = GetTickCount();;) {
            // Lines about other windows go on the same limit.
            const DWORD spent = GetTickCount() - start;
            if (spent > timeoutMs)
                throw std::runtime_error("no line about the windows within " + std::to_string(timeoutMs) + " ms");
            const test::Json v = test::ParseJson(watch.ReadLine(timeoutMs - spent));
            for (const HWND w : windows)
                if (v.at("handle").get<std::string>() == Hex(w)) return v;
        }
    };
    // The watch's first look takes a while: windows are opened until it tells of one.
    for (bool told = false; !told;) {
        ignored.push_back(script.Open(cls, "keep: in sync"));
        try {
            nextAbout(ignored, 1000);
            told = true;
        } catch (const std::runtime_error&) {
            ASSERT_LT(ignored.size(), 30u) << "the watch never told of a window";
        }
    }
    const HWND kept = script.Open(cls, "keep this one");
    test::Json v = nextAbout({kept}, 20000);
    std::vector<std::string> names;
    for (const auto& m : v.items()) names.push_back(m.key());
    EXPECT_EQ(names, (std::vector<std::string>{"time", "event", "handle", "pid", "exe", "path", "class", "title",
                                                "visible", "minimized", "maximized", "topmost", "enabled", "hung",
                                                "cloaked", "owner", "x", "y", "width", "height"}));
    EXPECT_EQ(v.at("event").get<std::string>(), "opened");
    EXPECT_EQ(v.at("time").get<std::string>().size(), 23u);
    EXPECT_EQ(test::Integer(v.at("pid")), static_cast<long long>(script.Id()));
    EXPECT_EQ(v.at("exe").get<std::string>(), "window_script.exe");
    EXPECT_EQ(v.at("title").get<std::string>(), "keep this one");
    EXPECT_FALSE(v.at("visible").get<bool>());

    const std::string index = std::to_string(ignored.size());
    script.Do("title " + index + "\tno longer matching");
    script.Do("show " + index);  // shown while it does not match: no line
    const HWND other = script.Open(cls + "X", "keep, but of another class");
    Sleep(1000);  // twenty intervals: the watch has seen all that, and written nothing
    script.Do("title " + index + "\tkeep it again");
    v = nextAbout({kept, other}, 20000);
    EXPECT_EQ(v.at("event").get<std::string>(), "retitled");
    EXPECT_EQ(v.at("handle").get<std::string>(), Hex(kept));
    EXPECT_EQ(v.at("title").get<std::string>(), "keep it again");
    EXPECT_TRUE(v.at("visible").get<bool>()) << "the facts as they are at the event";
    try {
        v = nextAbout({kept, other}, 1000);
        ADD_FAILURE() << "one line too many: " << v.at("event").get<std::string>() << " " << v.at("title").get<std::string>();
    } catch (const std::runtime_error&) {
    }
    TerminateProcess(watch.Process(), 0);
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

// Lines about a window begin with opened and end with closed, whatever its
// title was when it was first seen.
TEST(Watch, AWindowTitledAfterItOpenedIsReportedOpened) {
    Watcher watch("/interval 50");
    const std::string cls = UniqueName("QvLate");
    Script script;
    const HWND late = script.Open(cls + "L", "");
    script.Do("title 0\tnamed a moment later");
    Record r = watch.NextAbout({late});
    EXPECT_EQ(r[1], "opened");
    EXPECT_EQ(r[6], "named a moment later");
    script.Do("title 0\t");  // untitled again: no line, yet it was reported
    Sleep(1000);               // for the comparison to see it so
    script.Do("close 0");
    EXPECT_EQ(watch.NextAbout({late})[1], "closed");

    const HWND never = script.Open(cls + "N", "");
    script.Do("close 1");
    EXPECT_TRUE(watch.Quiet({late, never}, 1500)) << "a window never reported gives no line";
}

TEST(Watch, EmptyReportsUntitledWindows) {
    Watcher watch("/empty /interval 50");
    const std::string cls = UniqueName("QvUntitledWatch");
    Script script;
    const HWND untitled = script.Open(cls, "");
    Record r = watch.NextAbout({untitled});
    EXPECT_EQ(r[1], "opened");
    EXPECT_EQ(r[5], cls);
    EXPECT_EQ(r[6], "");
    script.Do("show 0");
    EXPECT_EQ(watch.NextAbout({untitled})[1], "shown");
}

// The creation hook sees every window made, children too: programs making
// windows without pause (tests/WindowSpawn.cpp) must not hold off the
// comparison, which alone sees titles change.
TEST(Watch, AFloodOfNewWindowsDoesNotHoldOffTheComparison) {
    Watcher watch("/interval 50");
    Script script;
    const HWND window = script.Open(UniqueName("QvFlooded"), "before the flood");
    EXPECT_EQ(watch.NextAbout({window})[1], "opened");
    std::vector<std::unique_ptr<drive::ChildProcess>> spawners;
    for (int i = 0; i < 2; ++i) {
        spawners.push_back(std::make_unique<drive::ChildProcess>("\"" + drive::ExeBesideThis("window_spawn.exe") + "\""));
        ASSERT_EQ(spawners.back()->ReadLine(30000), "ready");
    }
    script.Do("title 0\tduring the flood");
    const Record r = watch.NextAbout({window}, 30000);
    EXPECT_EQ(r[1], "retitled");
    EXPECT_EQ(r[6], "during the flood");
    for (const auto& spawner : spawners) {
        EXPECT_EQ(WaitForSingleObject(spawner->Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the flood ended first";
        spawner->CloseInput();
    }
}

// A handle can come round again for a new window. A creation with a handle
// the watch knows, from another process, is the old window closed and a new
// one opened, never the old one retitled. The comparison is held off (a long
// interval), so only the creation event can tell.
TEST(Watch, AHandleGivenToANewWindowIsClosedThenOpened) {
    Watcher watch("/interval 600000");
    const std::string cls = UniqueName("QvReused");
    Script first, second;
    // The first window of a thread brings more (an input method's): made now,
    // they take no slot later.
    const HWND warmUp = second.Open(cls + "W", "warm-up");
    EXPECT_EQ(watch.NextAbout({warmUp})[1], "opened");
    const HWND old = first.Open(cls, "old window");
    Record r = watch.NextAbout({old});
    ASSERT_EQ(r[1], "opened");
    first.Do("close 0");  // never shown: gone at once
    const HWND reused = second.Reuse(old, cls, "new window");
    if (!reused) GTEST_SKIP() << "the handle did not come round";
    ASSERT_EQ(reused, old);
    r = watch.NextAbout({old}, 60000);
    EXPECT_EQ(r[1], "closed");
    EXPECT_EQ(r[3], std::to_string(first.Id()));
    EXPECT_EQ(r[6], "old window");
    r = watch.NextAbout({old});
    EXPECT_EQ(r[1], "opened");
    EXPECT_EQ(r[3], std::to_string(second.Id()));
    EXPECT_EQ(r[6], "new window");
}

// The CSV header heads the file once, however often the watch adds to it.
TEST(Watch, CsvHeaderIsWrittenOnce) {
    const std::string header = "time,event,handle,pid,image,class,title\r\n";
    const std::string record = "2026-01-01T00:00:00.000,opened,0x0,1,a.exe,C,T\r\n";
    test::TempFile file("QvWatchCsv");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("/out, run " + std::to_string(run + 1));
        const test::RunResult r =
            test::RunConsoleProgram(test::QvlistCommand("/watch /csv /for 0.5 /out \"" + file.path + "\""));
        EXPECT_EQ(r.exitCode, 0u) << r.err;
        const std::string text = test::ReadWholeFile(file.path);
        EXPECT_EQ(text.rfind(header, 0), 0u);
        EXPECT_EQ(text.find(header, 1), std::string::npos) << "a second header";
    }

    // Standard output redirected with >> onto records: no header in the middle.
    for (const std::string& before : {std::string(), header + record}) {
        SCOPED_TRACE(before.empty() ? "> into a new file" : ">> onto records");
        test::TempFile out("QvWatchAppend");
        test::WriteWholeFile(out.path, before);
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        const HANDLE h = CreateFileA(out.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                     OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        std::unique_ptr<void, decltype(&CloseHandle)> scope(h, &CloseHandle);
        SetFilePointer(h, 0, nullptr, FILE_END);
        const PROCESS_INFORMATION pi =
            drive::StartProcess(test::QvlistCommand("/watch /csv /for 0.5"), nullptr, h, h);
        std::unique_ptr<void, decltype(&CloseHandle)> process(pi.hProcess, &CloseHandle),
            thread(pi.hThread, &CloseHandle);
        ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(code, 0u);
        const std::string text = test::ReadWholeFile(out.path);
        EXPECT_EQ(text.rfind(before.empty() ? header : before, 0), 0u) << text;
        EXPECT_EQ(text.find(header, 1), std::string::npos) << "a second header";
    }

    // Added to a file that holds something else: refused, the file as it was.
    test::TempFile other("QvWatchOther");
    test::WriteWholeFile(other.path, "kept\r\n");
    const test::RunResult r =
        test::RunConsoleProgram(test::QvlistCommand("/watch /csv /for 0.5 /out \"" + other.path + "\""));
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_EQ(r.err.rfind("qvlist: not adding to ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("first line"), std::string::npos) << r.err;
    EXPECT_EQ(test::ReadWholeFile(other.path), "kept\r\n");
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
// least of all one with another window's text.

TEST(DesktopWatch, WindowDeadBeforeItsQueriesGivesNoLine) {
    for (const auto reading : {Reading::Ansi, Reading::Wide})
    for (const bool beforeStart : {false, true}) {
        SCOPED_TRACE(reading == Reading::Ansi ? "ANSI" : "wide");
        SCOPED_TRACE(beforeStart ? "windows there at the first look" : "windows made since");
        qvlist::DesktopWatch watch(reading);
        if (!beforeStart) watch.Start();
        const std::string killerClass = UniqueName("QvKiller"), victimClass = UniqueName("QvVictim");
        test::TestWindow doomed(victimClass, "victim");
        test::TestWindow killer(killerClass, "killer", test::WindowState::Hidden, test::DestroyVictimOnGetText);
        const HWND doomedHandle = doomed.Handle();
        if (beforeStart) {
            watch.Start();
            SetWindowTextA(killer.Handle(), "killer retitled");  // its change is read, and kills
        }
        test::victim = doomed.Handle();

        std::vector<qvlist::WindowEvent> events;
        watch.Compare(events);
        EXPECT_EQ(test::victim, nullptr) << "the window was not destroyed during the comparison";
        int killerLines = 0;
        for (const qvlist::WindowEvent& e : events) {
            EXPECT_NE(e.handle, doomedHandle) << e.name << " for a window that died before its queries";
            EXPECT_NE(e.window.className, victimClass);
            if (e.handle == killer.Handle()) {
                ++killerLines;
                EXPECT_EQ(e.window.className, killerClass);
                EXPECT_EQ(e.window.title, beforeStart ? "killer retitled" : "killer");
            }
        }
        EXPECT_EQ(killerLines, 1);
    }
}

// The foreground is looked at every interval, the desktop compared less
// often where comparing is slow: a window shown and brought to the front in
// between still gives its shown line at the next comparison.
TEST(DesktopWatch, AWindowShownAndBroughtToTheFrontBetweenComparisonsIsShown) {
    // As the watch makes it: the selection's facts (the title at least), and /json's.
    for (const unsigned facts : {unsigned{kFactTitle}, unsigned{kAllFacts}}) {
        SCOPED_TRACE(facts == kAllFacts ? "every fact" : "the title");
        test::TestWindow window(UniqueName("QvFront"), "shown and in front");
        qvlist::DesktopWatch watch(Reading::Ansi, facts);
        watch.Start();
        ShowWindow(window.Handle(), SW_SHOW);
        SetForegroundWindow(window.Handle());
        ASSERT_EQ(GetForegroundWindow(), window.Handle());

        std::vector<qvlist::WindowEvent> events;
        watch.CheckForeground(events);
        watch.Compare(events);
        std::vector<std::string> names;
        for (const qvlist::WindowEvent& e : events)
            if (e.handle == window.Handle()) names.push_back(e.name);
        EXPECT_EQ(names, (std::vector<std::string>{"foreground", "shown"}));
    }
}

// A watch that cannot list the windows keeps its last look: no window reads
// as closed, and standard error hears of it once.
class Collected : public qvlist::OutputSink {
public:
    void Write(const std::string& bytes) override { text += bytes; }
    std::string text;
};

TEST(DesktopWatch, AFailingEnumerationKeepsTheLastLook) {
    test::TestWindow own(UniqueName("QvKept"), "kept in the last look");
    qvlist::ListFormat format;
    format.csv = true;
    qvlist::WatchTiming timing;
    timing.forSeconds = 1;
    timing.intervalMs = 20;
    Collected lines, warnings;
    {
        test::FailingEnumeration failing(1);  // the first look succeeds
        qvlist::Watch({}, format, timing, lines, &warnings);
    }
    EXPECT_EQ(lines.text.find(",closed,"), std::string::npos) << lines.text;
    EXPECT_EQ(test::Lines(warnings.text).size(), 1u) << warnings.text;
    EXPECT_EQ(warnings.text.rfind("qvlist: EnumWindows failed: error 5", 0), 0u) << warnings.text;
}

// The plain line: one window, one line, whatever its title holds.
TEST(WatchLine, ControlCharactersAreSpaces) {
    const SYSTEMTIME time = {2026, 1, 4, 1, 0, 0, 0, 0};
    qvlist::WindowEvent e{"retitled", reinterpret_cast<HWND>(0x10), {}};
    e.window.processId = 7;
    e.window.exe = "a.exe";
    e.window.title = "x\r\n2026-01-01T00:00:00.000 closed 0x00000010 7 a.exe x\t\x7F\x1B";
    e.window.className = "C\n";
    const std::string line = qvlist::WatchLine(time, e, false);
    EXPECT_EQ(line, "2026-01-01T00:00:00.000 retitled " + Hex(e.handle) +
                        " 7 a.exe x  2026-01-01T00:00:00.000 closed 0x00000010 7 a.exe x    : C \r\n");
    const auto records = test::ParseCsv(qvlist::WatchLine(time, e, true));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][6], e.window.title) << "CSV keeps the exact text";
    EXPECT_EQ(records[0][5], e.window.className);
}

}  // namespace

namespace {

// Ctrl+C on the console the watch shares with the test: it stops, its last
// line whole, with 0. (Wine sends no Ctrl+Break to a process group.)
TEST(WatchConsole, CtrlCStopsItCleanly) {
    const test::SharedConsole console;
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
    // Other windows (an input-method window of the helper's) may come after ours.
    const auto ours = std::find_if(records.begin(), records.end(),
                                   [&](const std::vector<std::string>& r) { return r.size() == 7 && r[2] == Hex(window); });
    ASSERT_NE(ours, records.end());
    EXPECT_EQ((*ours)[6], "before Ctrl+C");
    EXPECT_EQ(records.back().size(), 7u) << "the last line is cut";
}

}  // namespace
