// qvlist /watch with an action, the real exe, against real windows of
// helper processes opened before the watch and on a schedule after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "QvlistSupport.h"
#include "rules/RuleLine.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"

using test::Hex;
using test::UniqueName;

namespace {

using Script = test::ScriptedWindows;
using Record = std::vector<std::string>;  // time, action, result, handle, pid, image, class, title, reason

// qvlist /watch /csv with an action, read one record at a time.
class Actor {
public:
    explicit Actor(const std::string& switches) : child_(test::QvlistCommand("/watch /csv " + switches)) {
        const Record header = Next(30000);
        if (header != Record{"time", "action", "result", "handle", "pid", "image", "class", "title", "reason"})
            throw std::runtime_error("no header");
    }
    // The next record; throws when none comes within timeoutMs.
    Record Next(DWORD timeoutMs = 20000) {
        return test::NextCsvRecord(child_, timeoutMs);
    }
    // No record within timeoutMs, from a watch still running.
    void ExpectQuiet(DWORD timeoutMs) {
        try {
            const Record r = Next(timeoutMs);
            ADD_FAILURE() << "one more: " << r[1] << " " << r[2] << " " << r[3] << " " << r[7];
        } catch (const std::runtime_error&) {
            EXPECT_EQ(WaitForSingleObject(child_.Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the watch ended";
        }
    }
    ~Actor() { TerminateProcess(child_.Process(), 0); }

private:
    drive::ChildProcess child_;
};

// The window's title as the platform keeps it, asking its program nothing.
std::string TitleOf(HWND window) {
    wchar_t text[256] = {};
    InternalGetWindowText(window, text, 256);
    return test::Utf8(text);
}

TEST(RuleWatch, EachWindowIsActedOnOnceInItsLife) {
    const std::string cls = UniqueName("QvNag");
    Script script;
    const HWND before = script.Open(cls, "nag before");
    const HWND stubborn = script.Open(cls, "nag stubborn");
    script.Do("refuse 1");
    Script other;  // not picked
    const HWND spared = other.Open(UniqueName("QvSpared"), "nag spared");

    Actor actor("/class " + cls + " /close /interval 50 /timeout 2");
    std::map<std::string, Record> byTitle;
    auto take = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const Record r = actor.Next();
            ASSERT_EQ(r.size(), 9u);
            EXPECT_EQ(byTitle.count(r[7]), 0u) << "acted twice on " << r[7];
            byTitle[r[7]] = r;
        }
    };
    take(2);
    script.Do("later 200 0 " + cls + "\tnag later one");
    script.Do("later 600 0 " + cls + "\tnag later two");
    take(2);
    if (HasFailure()) return;

    const Record& b = byTitle["nag before"];
    EXPECT_EQ(b[1], "close");
    EXPECT_EQ(b[2], "done");
    EXPECT_EQ(b[3], Hex(before));
    EXPECT_EQ(b[4], std::to_string(script.Id()));
    EXPECT_EQ(b[5], "window_script.exe");
    EXPECT_EQ(b[6], cls);
    EXPECT_EQ(b[8], "");
    const Record& s = byTitle["nag stubborn"];
    EXPECT_EQ(s[2], "failed");
    EXPECT_EQ(s[3], Hex(stubborn));
    EXPECT_NE(s[8].find("2 seconds"), std::string::npos) << s[8];
    for (const char* title : {"nag later one", "nag later two"}) {
        ASSERT_EQ(byTitle.count(title), 1u) << title;
        EXPECT_EQ(byTitle[title][2], "done") << title;
    }
    EXPECT_FALSE(IsWindow(before));
    EXPECT_TRUE(IsWindow(stubborn));
    EXPECT_TRUE(IsWindow(spared));
    // Seen again, changed, the window that refused is not asked again.
    script.Do("title 1\tnag stubborn, retitled");
    script.Do("show 1");
    actor.ExpectQuiet(4000);  // past the 2 s a second close would take to fail
    EXPECT_TRUE(IsWindow(stubborn));
}

// A program that takes no message: its window's close is watched on its own,
// and a window opened after it is closed at once, not after its time.
TEST(RuleWatch, AHungProgramHoldsNoOtherWindowUp) {
    const std::string cls = UniqueName("QvHung");
    Script hung;
    const HWND stuck = hung.Open(cls, "nag hung");
    hung.Do("hang");
    Script script;
    script.Open(cls, "nag beside");  // matched at the start with the hung one
    Actor actor("/class " + cls + " /close /interval 50 /timeout 15");
    script.Do("later 300 0 " + cls + "\tnag after");
    for (int i = 0; i < 2; ++i) {
        const Record r = actor.Next();
        EXPECT_TRUE(r[7] == "nag beside" || r[7] == "nag after") << "the hung window's action held another up";
        EXPECT_EQ(r[2], "done");
    }
    Record r = actor.Next(30000);
    EXPECT_EQ(r[3], Hex(stuck));
    EXPECT_EQ(r[2], "failed");
    EXPECT_NE(r[8].find("15 seconds"), std::string::npos) << r[8];
    hung.Kill();
}

// A handle the platform gives to a new window names a new window: it gets
// the action too. The comparison is held off, so only the creation event
// can tell.
TEST(RuleWatch, AHandleGivenToANewWindowIsActedOnAgain) {
    const std::string cls = UniqueName("QvReusedNag");
    Script first, second;
    second.Open(cls + "W", "warm-up");  // a thread's first window brings more, which take no slot later
    Actor actor("/class " + cls + " /close /interval 600000");
    const HWND old = first.Open(cls, "old nag");
    Record r = actor.Next();
    EXPECT_EQ(r[3], Hex(old));
    EXPECT_EQ(r[2], "done");
    const HWND reused = second.Reuse(old, cls, "new nag");
    if (!reused) GTEST_SKIP() << "the handle did not come round";
    ASSERT_EQ(reused, old);
    r = actor.Next();
    EXPECT_EQ(r[3], Hex(old));
    EXPECT_EQ(r[4], std::to_string(second.Id()));
    EXPECT_EQ(r[7], "new nag");
    EXPECT_EQ(r[2], "done");
}

// A window that matches only once retitled is acted on then.
TEST(RuleWatch, AWindowThatComesToMatchIsActedOn) {
    const std::string cls = UniqueName("QvLate");
    Script script;
    const HWND window = script.Open(cls, "loading");
    Actor actor("/class " + cls + " /title ready /minimize /interval 50");
    script.Do("show 0");
    script.Do("title 0\tready now");
    const Record r = actor.Next();
    EXPECT_EQ(r[1], "minimize");
    EXPECT_EQ(r[2], "done");
    EXPECT_EQ(r[3], Hex(window));
    EXPECT_EQ(r[7], "ready now");
    EXPECT_TRUE(IsIconic(window));
    script.Do("restore 0");
    script.Do("title 0\tready again");
    actor.ExpectQuiet(1000);
}

// Controls a dialog's frame gets only after it appeared are clicked once
// they exist, each (/all) once while they go on matching, and again once
// they come to match after none could (the frame disabled, then enabled); a
// frame whose control never comes gets a line saying so when it closes.
TEST(RuleWatch, ControlsAreClickedEachTimeTheyComeToMatch) {
    const std::string frameClass = UniqueName("QvFrame"), controlClass = UniqueName("QvButton");
    Script script;
    const HWND frame = script.Open(frameClass, "Update available");
    const HWND bare = script.Open(frameClass, "Update available too");
    // Adopted windows have id 0, whatever their text.
    Actor actor("/class " + frameClass + " /controlid 0 /click /all /interval 50 /timeout 4");
    Sleep(1000);  // the frame has matched, its controls not there yet
    const HWND first = script.Open(controlClass, "Later");
    const HWND second = script.Open(controlClass, "Later too");
    auto clicks = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int i = 0; i < 2; ++i) {
            const Record r = actor.Next();
            ASSERT_EQ(r.size(), 9u);
            EXPECT_EQ(r[1], "click");
            EXPECT_EQ(r[2], "done") << r[8];
            EXPECT_EQ(r[3], Hex(frame));
        }
        const DWORD start = GetTickCount();
        for (const HWND control : {first, second}) {
            while (TitleOf(control) != "clicked" && GetTickCount() - start < 10000) Sleep(50);
            EXPECT_EQ(TitleOf(control), "clicked") << "the click did not reach the control";
        }
    };
    for (const char* command : {"adopt 2 ", "adopt 3 "}) script.Do(command + std::to_string(reinterpret_cast<UINT_PTR>(frame)));
    for (const char* command : {"show 0", "show 2", "show 3"}) script.Do(command);  // only a shown control counts
    clicks("come late");
    script.Do("title 2\tLater");
    actor.ExpectQuiet(1500);  // still matching: not clicked again
    EXPECT_EQ(TitleOf(first), "Later");
    script.Do("disable 0");
    actor.ExpectQuiet(1000);  // disabled: neither clicked nor refused
    script.Do("enable 0");
    clicks("able again");

    script.Do("close 1");
    const Record r = actor.Next();
    EXPECT_EQ(r[3], Hex(bare));
    EXPECT_EQ(r[2], "nocontrol");
    EXPECT_EQ(r[8], "the window closed");
    actor.ExpectQuiet(1000);
}

// A hung program's control texts cannot be read: its frame waits, and a
// frame beside it, whose control comes late, is clicked meanwhile; the hung
// frame gets its nocontrol line when it closes.
TEST(RuleWatch, AHungProgramsControlsHoldNoOtherFrameUp) {
    const std::string frameClass = UniqueName("QvFrame"), controlClass = UniqueName("QvButton");
    Script hung;
    const HWND stuck = hung.Open(frameClass, "Update available");
    hung.Open(controlClass, "Later");
    hung.Do("adopt 1 " + std::to_string(reinterpret_cast<UINT_PTR>(stuck)));
    for (const char* command : {"show 0", "show 1", "hang"}) hung.Do(command);
    Script script;
    const HWND frame = script.Open(frameClass, "Update available");
    Actor actor("/class " + frameClass + " /controltext Later /click /interval 50 /timeout 8");
    const HWND control = script.Open(controlClass, "Later");
    script.Do("adopt 1 " + std::to_string(reinterpret_cast<UINT_PTR>(frame)));
    for (const char* command : {"show 0", "show 1"}) script.Do(command);
    Record r = actor.Next();
    EXPECT_EQ(r[3], Hex(frame)) << "the hung program held the other frame up";
    EXPECT_EQ(r[2], "done");
    const DWORD start = GetTickCount();
    while (TitleOf(control) != "clicked" && GetTickCount() - start < 10000) Sleep(50);
    EXPECT_EQ(TitleOf(control), "clicked");
    hung.Kill();
    r = actor.Next(30000);
    EXPECT_EQ(r[3], Hex(stuck));
    EXPECT_EQ(r[2], "nocontrol");
    EXPECT_EQ(r[8], "the window closed");
}

// A program busy when its frame matched is not taken for hung for good: once
// the memory of its silence has passed it is asked again, and its control
// is clicked.
TEST(RuleWatch, AProgramBusyAtFirstIsAskedAgain) {
    const std::string frameClass = UniqueName("QvFrame"), controlClass = UniqueName("QvButton");
    Script frameOwner, busy;
    const HWND frame = frameOwner.Open(frameClass, "loading");
    const HWND control = busy.Open(controlClass, "Later");
    busy.Do("adopt 0 " + std::to_string(reinterpret_cast<UINT_PTR>(frame)));
    busy.Do("show 0");
    frameOwner.Do("show 0");
    Actor actor("/class " + frameClass + " /title ready /controltext Later /click /interval 50 /timeout 12");
    busy.Do("sleep 3000");
    frameOwner.Do("title 0\tready");  // matches while the control's program is busy
    const Record r = actor.Next(30000);
    EXPECT_EQ(r[3], Hex(frame));
    EXPECT_EQ(r[2], "done") << r[8];
    const DWORD start = GetTickCount();
    while (TitleOf(control) != "clicked" && GetTickCount() - start < 10000) Sleep(50);
    EXPECT_EQ(TitleOf(control), "clicked");
}

TEST(RuleWatch, NoRuleWithoutASelection) {
    for (const char* switches :
         {"/watch /close", "/watch /controltext OK /click", "/watch /title x /wait /close",
          "/watch /title x /close /fields handle", "/watch /title x /controls"}) {
        SCOPED_TRACE(switches);
        const test::RunResult r = test::RunConsoleProgram(test::QvlistCommand(switches), test::Capture::Pipe, 30000);
        EXPECT_EQ(r.exitCode, 2u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// The plain line keeps its fields where a person reads them: an image
// that cannot be read (a program with higher rights) is "-", never a gap.
TEST(RuleLine, AnImageThatCannotBeReadIsADash) {
    const SYSTEMTIME time = {2026, 1, 4, 1, 0, 0, 0, 0};
    qvlist::RuleEvent e{3, "close", "failed", reinterpret_cast<HWND>(0x10), {}, "access denied"};
    e.window.processId = 7;
    e.window.title = "Setup";
    e.window.className = "C";
    EXPECT_EQ(qvlist::RuleLine(time, e, 0),
              "2026-01-01T00:00:00.000 3 close failed " + Hex(e.handle) + " 7 - Setup : C -- access denied\r\n");
    const auto records = test::ParseCsv(qvlist::RuleLine(time, e, 'c'));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][6], "") << "CSV keeps the exact text";
}

}  // namespace
