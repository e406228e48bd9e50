// The real qvlist.exe acting on windows of helper processes and waiting for
// them, run as a script runs it; each result checked by the platform's own
// reading of the windows afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"

using test::Hex;
using test::RunResult;
using test::ScriptedWindows;
using test::UniqueName;

namespace {

RunResult RunQvlist(const std::string& switches) { return test::RunConsoleProgram(test::QvlistCommand(switches)); }

// What /csv /fields handle writes for these windows.
std::string Handles(const std::vector<HWND>& windows) {
    std::string text = "handle\r\n";
    for (const HWND w : windows) text += Hex(w) + "\r\n";
    return text;
}

RECT WindowRect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

// The first top-level window of this class, waited for a little.
HWND FindClass(const std::string& cls) {
    for (int i = 0; i < 200; ++i) {
        if (const HWND w = FindWindowA(cls.c_str(), nullptr)) return w;
        Sleep(50);
    }
    return nullptr;
}

TEST(QvlistAction, EachIsDoneAndWritesTheWindowActedOn) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvExeActed");
    const HWND w = script.Open(cls, "acted on by qvlist");
    script.Do("show 0");
    const std::string byClass = " /class " + cls + " /csv /fields handle";
    struct Step {
        const char* switches;
        std::function<bool()> shows;
    } steps[] = {
        {"/move -40,30,320,240",
         [&] {
             const RECT r = WindowRect(w);
             return r.left == -40 && r.top == 30 && r.right == 280 && r.bottom == 270;
         }},
        {"/minimize", [&] { return IsIconic(w) != 0; }},
        {"/restore", [&] { return !IsIconic(w) && IsWindowVisible(w); }},
        {"/TOPMOST On", [&] { return (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }},
        {"/hide", [&] { return !IsWindowVisible(w); }},
        {"/close", [&] { return !IsWindow(w); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.switches);
        const RunResult r = RunQvlist(s.switches + byClass);
        EXPECT_EQ(r.exitCode, 0u) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, Handles({w})) << "the window as it was when matched";
        EXPECT_TRUE(s.shows());
    }
}

// As a window asking whether to save its changes does.
TEST(QvlistAction, ACloseRefusedTimesOutAndTheWindowStays) {
    ScriptedWindows script;
    const HWND w = script.Open(UniqueName("QvExeRefusing"), "refusing");
    script.Do("show 0");
    script.Do("refuse 0");
    const RunResult r = RunQvlist("/close /timeout 0.5 /handle " + Hex(w));
    EXPECT_EQ(r.exitCode, 5u);
    EXPECT_EQ(r.out, "") << "no window was closed";
    EXPECT_EQ(r.err, "qvlist: window " + Hex(w) + " \"refusing\": close: not done within 0.5 seconds\r\n");
    // The time a script asked for, however small, not a rounded one.
    const RunResult brief = RunQvlist("/close /timeout 0.0004 /handle " + Hex(w));
    EXPECT_EQ(brief.exitCode, 5u);
    EXPECT_EQ(brief.err, "qvlist: window " + Hex(w) + " \"refusing\": close: not done within 0.0004 seconds\r\n");
    EXPECT_TRUE(IsWindow(w));
}

// A program that has stopped answering costs each action its timeout and a
// start of qvlist, never more. Timed by qvlist's own lifetime, and with room
// for a start of qvlist on a loaded machine (over a second beside a build),
// yet under what a wait on the hung program would cost: the platform's own
// 5 s before it calls a thread hung, or the timeout once per window.
constexpr double kStartRoomMs = 2500;

TEST(QvlistAction, AHungProgramCostsTheTimeoutAndNoMore) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvExeHung");
    const HWND w = script.Open(cls, "hung");
    const HWND twin = script.Open(cls, "hung too");
    script.Do("show 0");
    script.Do("show 1");
    script.Do("hang");
    const struct Case {
        const char* action;
        bool refusalAllowed;  // the foreground lock may refuse a window that answers nothing
    } cases[] = {{"/close", false}, {"/minimize", false}, {"/move 10,10,300,300", false}, {"/topmost on", false},
                 {"/activate", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const RunResult r = RunQvlist(std::string(c.action) + " /timeout 1 /handle " + Hex(w));
        EXPECT_TRUE(r.exitCode == 5u || (c.refusalAllowed && r.exitCode == 1u)) << r.exitCode << " " << r.err;
        EXPECT_EQ(test::Lines(r.err).size(), 1u) << r.err;
        if (r.exitCode == 5u) {
            EXPECT_GE(r.lifetimeMs, 990) << "out of time before its time";
        }
        EXPECT_LT(r.lifetimeMs, 1000 + kStartRoomMs);
    }
    // Its windows together cost the timeout once, not once each; activation,
    // one window after another, too. A timeout of 3 s: once each would be 6 s.
    for (const char* action : {"/minimize", "/activate"}) {
        SCOPED_TRACE(action);
        const RunResult r = RunQvlist(std::string(action) + " /all /timeout 3 /class " + cls);
        EXPECT_TRUE(r.exitCode == 5u || (action[1] == 'a' && r.exitCode == 1u)) << r.exitCode << " " << r.err;
        EXPECT_EQ(test::Lines(r.err).size(), 2u) << r.err;
        if (r.exitCode == 5u) {
            EXPECT_GE(r.lifetimeMs, 2990) << "out of time before its time";
        }
        EXPECT_LT(r.lifetimeMs, 3000 + kStartRoomMs);
    }
    // Nothing is brought in front once the time is up: a live window after
    // the hung ones in the list's order (by title) is left where it is.
    ScriptedWindows live;
    const HWND last = live.Open(cls, "last, live");
    live.Do("show 0");
    const RunResult r = RunQvlist("/activate /all /timeout 2 /class " + cls);
    if (r.exitCode == 5u && test::Lines(r.err).size() == 3u) {  // the hung ones took the time, not a refusal
        EXPECT_NE(GetForegroundWindow(), last) << "brought in front after the time was up";
        EXPECT_NE(r.err.find(Hex(last)), std::string::npos) << r.err;
    } else {
        ADD_FAILURE() << "the hung windows did not use the time up: " << r.exitCode << " " << r.err;
    }
    EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(IsWindow(twin));
    script.Kill();
}

// With /all the exit code is the first failure's, in the list's order (by
// title): a move the window cannot take (1) and a hung program's (5), one
// way round and then the other.
TEST(QvlistAction, WithAllTheFirstFailureGivesTheCode) {
    const std::string cls = UniqueName("QvExeFirst");
    ScriptedWindows hung, least;
    hung.Open(cls, "b hung");
    hung.Do("show 0");
    hung.Do("hang");
    least.Open(cls, "a least size");
    least.Do("show 0");
    const std::string move = "/move 10,10,1,1 /all /timeout 1 /class " + cls;
    const RunResult refusedFirst = RunQvlist(move);
    EXPECT_EQ(refusedFirst.exitCode, 1u) << refusedFirst.err;
    EXPECT_EQ(test::Lines(refusedFirst.err).size(), 2u) << refusedFirst.err;
    least.Do("title 0\tc least size");
    least.Do("move 0 100 100 200 100");
    const RunResult lateFirst = RunQvlist(move);
    EXPECT_EQ(lateFirst.exitCode, 5u) << lateFirst.err;
    EXPECT_EQ(test::Lines(lateFirst.err).size(), 2u) << lateFirst.err;
    hung.Kill();
}

TEST(QvlistAction, WaitCatchesAWindowOpenedLaterAndActsOnIt) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvExeAwaited");
    script.Do("later 1000 0 " + cls + "\tawaited setup");
    const RunResult r = RunQvlist("/wait /timeout 30 /title \"awaited SETUP\" /class " + cls + " /show /csv /fields handle");
    const HWND w = FindWindowA(cls.c_str(), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, Handles({w}));
    EXPECT_TRUE(IsWindowVisible(w));
}

TEST(QvlistAction, WaitCloseReturnsWhenTheWindowGoes) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvExeLeaving");
    script.Do("later 0 2000 " + cls + "\tleaving");
    ASSERT_NE(FindClass(cls), nullptr);
    const RunResult r = RunQvlist("/waitclose /timeout 30 /csv /class " + cls);
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, "") << "a wait for none writes nothing";
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(FindWindowA(cls.c_str(), nullptr), nullptr);
}

TEST(QvlistAction, NoMatchAndWaitsOutOfTime) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvExeStaying");
    const HWND w = script.Open(cls, "staying");
    const struct Case {
        std::string switches;
        DWORD exitCode;
        std::string out, err;
    } cases[] = {
        {"/wait /timeout 0.5 /csv /class " + cls + "None", 5, "", "qvlist: /wait: no window matched within 0.5 seconds\r\n"},
        {"/wait /timeout 0.5 /csv /class " + cls, 0, "handle,pid,class,title\r\n" + Hex(w) + "," +
                                                         std::to_string(script.Id()) + "," + cls + ",staying\r\n", ""},
        {"/waitclose /timeout 0.5 /class " + cls, 5, "", "qvlist: /waitclose: a window still matched after 0.5 seconds\r\n"},
        {"/close /json /class " + cls + "None", 3, "[]\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        const RunResult r = RunQvlist(c.switches);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_TRUE(IsWindow(w));
}

TEST(QvlistAction, SeveralMatchesNeedAll) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvExeTwin");
    const HWND a = script.Open(cls, "twin"), b = script.Open(cls, "twin");
    script.Do("show 0");
    script.Do("show 1");
    const std::string select = " /class " + cls + " /csv /fields handle";
    // The same line: by handle.
    const std::vector<HWND> both = reinterpret_cast<UINT_PTR>(a) < reinterpret_cast<UINT_PTR>(b) ? std::vector<HWND>{a, b}
                                                                                                  : std::vector<HWND>{b, a};

    const RunResult several = RunQvlist("/minimize" + select);
    EXPECT_EQ(several.exitCode, 4u);
    EXPECT_EQ(several.out, "");
    EXPECT_EQ(several.err, "qvlist: 2 windows match: /all acts on each, or a narrower selection picks one\r\n");
    EXPECT_FALSE(IsIconic(a) || IsIconic(b)) << "nothing done";

    const RunResult all = RunQvlist("/minimize /all" + select);
    EXPECT_EQ(all.exitCode, 0u) << all.err;
    EXPECT_EQ(all.out, Handles(both));
    EXPECT_TRUE(IsIconic(a) && IsIconic(b));

    // One refuses: the other is still closed, and the code is the refusal's.
    // (Under Wine a window once shown takes a few seconds to go.)
    script.Do("refuse 0");
    const RunResult closing = RunQvlist("/close /all /timeout 5" + select);
    EXPECT_EQ(closing.exitCode, 5u);
    EXPECT_EQ(closing.out, Handles({b}));
    EXPECT_EQ(test::Lines(closing.err).size(), 1u) << closing.err;
    EXPECT_NE(closing.err.find(Hex(a)), std::string::npos) << closing.err;
    EXPECT_TRUE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
}

// The platform's notepad has a hidden input-method window beside its own:
// the command a newcomer copies closes notepad, not "2 windows match".
TEST(QvlistAction, AProgramsInputMethodWindowIsNotPickedWithIt) {
    drive::ChildProcess notepad("notepad.exe");
    const std::string pid = " /pid " + std::to_string(notepad.Id());
    const RunResult shown = RunQvlist("/wait /timeout 30 /class Notepad" + pid);
    ASSERT_EQ(shown.exitCode, 0u) << shown.err;
    const RunResult ime = RunQvlist("/class IME /csv /fields class" + pid);
    EXPECT_EQ(ime.out, "class\r\nIME\r\n") << "the platform made no input-method window: nothing is shown";
    const RunResult close = RunQvlist("/exe notepad.exe /close /csv /fields class" + pid);
    EXPECT_EQ(close.exitCode, 0u) << close.err;
    EXPECT_EQ(close.out, "class\r\nNotepad\r\n");
    EXPECT_EQ(notepad.Wait(30000), 0u);
}

TEST(QvlistAction, BadInputExitsTwoWithTheUsageAndDoesNothing) {
    ScriptedWindows script;
    const HWND w = script.Open(UniqueName("QvExeUntouched"), "untouched");
    script.Do("show 0");
    const RECT before = WindowRect(w);
    const std::string h = " /handle " + Hex(w);
    const std::string cases[] = {
        "/close /minimize" + h, "/close /close" + h, "/move 1,2 /topmost on" + h,
        "/close", "/topmost on", "/move 1,2 /all",  // without a selection
        "/topmost" + h, "/topmost yes" + h, "/topmost \"\"" + h,
        "/move 5" + h, "/move 1,2,3" + h, "/move 1,2,3,4,5" + h, "/move a,2" + h, "/move 1,,2" + h,
        "/move 1,2,0,50" + h, "/move 1,2,50,-5" + h, "/move 1.5,2" + h,
        "/close /timeout 0" + h, "/close /timeout -1" + h, "/close /timeout soon" + h, "/close /timeout" + h,
        "/all" + h, "/all /wait" + h, "/wait /waitclose" + h, "/waitclose /close" + h, "/wait", "/waitclose",
        "/watch /close", "/watch /wait" + h, "/watch /waitclose" + h, "/timeout 5" + h, "/timeout 5",
        "/close /for 5" + h, "/wait /interval 50" + h};
    for (const std::string& switches : cases) {
        SCOPED_TRACE(switches);
        test::ExpectRefused(RunQvlist(switches));
    }
    const RECT after = WindowRect(w);
    EXPECT_TRUE(IsWindowVisible(w) && !IsIconic(w) && EqualRect(&before, &after));
    EXPECT_EQ(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

}  // namespace
