// Pointing at a window: qvlist's /point, /pointer and /pick against windows
// of a helper process at known places, the pointer moved and clicked with
// the platform's input; the pick itself, in this process, leaving nothing
// hooked or drawn.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "ClickPick.h"
#include "ConsoleRun.h"
#include "ControlDialogProcess.h"
#include "Json.h"
#include "PointedWindow.h"
#include "PointerInput.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"

using test::Hex;
using test::RunResult;
using test::ScriptedWindows;
using test::UniqueName;

namespace {

std::string Title(HWND w) {
    char text[80] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

// Whether a click reached the helper's window, waited for up to 10 s.
bool Clicked(HWND w) {
    for (int i = 0; i < 200 && Title(w) != "clicked"; ++i) Sleep(50);
    return Title(w) == "clicked";
}

// A helper's windows at known places: an owner with an owned pop-up over
// it (a real one, whose root owner is the owner), a window beside them, and
// a hidden window over a visible one.
struct Desk {
    ScriptedWindows script;
    HWND owner, popup, beside, under, hidden;
    std::string besideClass = UniqueName("PointBeside");

    Desk() {
        owner = script.Open(UniqueName("PointOwner"), "owner");
        popup = script.Open(UniqueName("PointPopup"), "");  // untitled: pointing needs no /empty
        beside = script.Open(besideClass, "beside");
        under = script.Open(UniqueName("PointUnder"), "under");
        hidden = script.Open(UniqueName("PointHidden"), "hidden");
        script.Do("move 0 100 100 400 300");
        script.Do("move 1 200 150 150 100");
        script.Do("popup 1");
        script.Do("own 1 0");
        script.Do("move 2 600 100 200 150");
        script.Do("move 3 650 400 300 200");
        script.Do("move 4 700 450 100 80");
        for (const char* n : {"0", "1", "2", "3"}) script.Do(std::string("show ") + n);
    }
};

RunResult Qvlist(const std::string& switches, const std::function<void()>& whileRunning = {}) {
    return test::RunConsoleProgram(test::QvlistCommand(switches), test::Capture::Pipe, 60000, whileRunning);
}

std::string HandleCsv(HWND w) { return "handle\r\n" + Hex(w) + "\r\n"; }

TEST(Point, SelectsTheTopLevelWindowAClickThereReaches) {
    Desk desk;
    const struct {
        POINT at;
        HWND expected;
        const char* why;
    } cases[] = {
        {{260, 200}, desk.popup, "an owned pop-up over its owner"},
        {{120, 380}, desk.owner, "the owner beside its pop-up"},
        {{700, 180}, desk.beside, "a window alone"},
        {{750, 480}, desk.under, "a hidden window is passed over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const RunResult r =
            Qvlist("/point " + std::to_string(c.at.x) + "," + std::to_string(c.at.y) + " /csv /fields handle");
        EXPECT_EQ(r.exitCode, 0u) << r.err;
        EXPECT_EQ(r.out, HandleCsv(c.expected));
    }
}

TEST(Point, CombinesWithTheOtherConditionsAndTheActions) {
    Desk desk;
    RunResult r = Qvlist("/point 700,180 /title owner /json");
    EXPECT_EQ(r.exitCode, 3u) << "every condition must hold";
    EXPECT_EQ(r.out, "[]\r\n");
    r = Qvlist("/point 700,180 /title beside /close /csv /fields handle");
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, HandleCsv(desk.beside));
    for (int i = 0; i < 100 && IsWindow(desk.beside); ++i) Sleep(50);
    EXPECT_FALSE(IsWindow(desk.beside));
    EXPECT_TRUE(IsWindow(desk.owner));
}

// A sign lost would land these on the window beside.
TEST(Point, OffEveryScreenIsNoMatch) {
    Desk desk;
    for (const char* point : {"-5,10", "10,-5", "100000,10", "10,100000", "-700,180", "700,-180"}) {
        SCOPED_TRACE(point);
        test::ExpectNoMatch(Qvlist(std::string("/point ") + point + " /json"), "[]\r\n");
    }
}

TEST(Point, BadValuesAndMixedWaysAreRefused) {
    for (const char* switches :
         {"/point", "/point 1", "/point 1,2,3", "/point 1;2", "/point a,b", "/point 1,", "/point 1,2 /pointer",
          "/pointer /pick", "/point 1,2 /timeout 3", "/pointer /timeout 3"}) {
        SCOPED_TRACE(switches);
        test::ExpectRefused(Qvlist(switches));
    }
}

TEST(Pointer, SelectsTheWindowUnderThePointerNow) {
    Desk desk;
    for (const auto& [at, expected] : {std::pair<POINT, HWND>{{260, 200}, desk.popup}, {{120, 380}, desk.owner}}) {
        test::MovePointer(at);
        const RunResult r = Qvlist("/pointer /csv /fields handle");
        EXPECT_EQ(r.exitCode, 0u) << r.err;
        EXPECT_EQ(r.out, HandleCsv(expected));
    }
}

POINT Centre(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string PointSwitch(POINT at) { return "/point " + std::to_string(at.x) + "," + std::to_string(at.y); }

// A dialog of real controls in front of everything, so a click there reaches it.
class PointControls : public ::testing::Test {
protected:
    PointControls() {
        SetWindowPos(helper.Dialog(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    test::ControlDialogProcess helper;
};

TEST_F(PointControls, TheDeepestControlAtThePoint) {
    const HWND panel = helper.Control(108);
    RECT panelRect;
    GetWindowRect(panel, &panelRect);
    const struct {
        POINT at;
        std::string more;
        HWND expected;  // null: no control there (exit 3)
        const char* why;
    } cases[] = {
        {Centre(helper.Control(109)), "", helper.Control(109), "a box inside its container"},
        {{panelRect.right - 3, panelRect.bottom - 3}, "", panel, "the container beside its box"},
        {Centre(helper.Control(101)), "/control Edit1", helper.Control(101), "with a condition that holds"},
        {Centre(helper.Control(101)), "/controltext second", nullptr, "with one that does not"},
        {Centre(helper.Control(112)), "", nullptr, "a hidden control is passed over: the dialog itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const RunResult r = Qvlist(PointSwitch(c.at) + " /controls " + c.more + " /csv /fields handle");
        EXPECT_EQ(r.exitCode, c.expected ? 0u : 3u) << r.err;
        EXPECT_EQ(r.out, c.expected ? HandleCsv(c.expected) : "handle\r\n");
    }
    test::MovePointer(Centre(helper.Control(102)));
    const RunResult r = Qvlist("/pointer /controls /csv /fields handle");
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, HandleCsv(helper.Control(102)));
}

TEST_F(PointControls, ActsOnThePickedControlAndTheClickNeverReachesIt) {
    // The pad names where it was clicked: picked off its centre, clicked at it.
    const HWND pad = helper.Control(111);
    RECT padRect;
    GetWindowRect(pad, &padRect);
    const RunResult r = Qvlist("/pick /controls /click /csv /fields handle", [&] {
        if (test::WaitForOutline()) test::LeftClick({padRect.left + 10, padRect.top + 10});
    });
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, HandleCsv(pad));
    EXPECT_TRUE(test::Eventually([&] { return test::Title(helper.Dialog()) == "pad clicked at 50,25"; }))
        << test::Title(helper.Dialog());
    Sleep(300);
    EXPECT_EQ(test::Title(helper.Dialog()), "pad clicked at 50,25") << "only the action's click reached it";
}

// The helper's windows show whether a click reached them: without a pick it does.
TEST(Pick, AClickWithoutAPickReachesTheWindow) {
    Desk desk;
    test::LeftClick({700, 180});
    EXPECT_TRUE(Clicked(desk.beside));
}

TEST(Pick, TakesTheClickedWindowAndTheClickNeverReachesIt) {
    Desk desk;
    test::MovePointer({120, 380});
    HWND bar = nullptr;
    RECT barRect = {};
    const RunResult r = Qvlist("/pick /csv /fields handle", [&] {
        bar = test::WaitForOutline();
        if (bar) GetWindowRect(bar, &barRect);
        test::MovePointer({700, 180});
        test::LeftClick({700, 180});
    });
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, HandleCsv(desk.beside));
    EXPECT_EQ(r.err, "Click the window to pick it (Esc cancels)\r\n");
    ASSERT_TRUE(bar) << "an outline while it waits";
    RECT owner = {};
    GetWindowRect(desk.owner, &owner);
    EXPECT_TRUE(PtInRect(&owner, {barRect.left, barRect.top}) && PtInRect(&owner, {barRect.right - 1, barRect.bottom - 1}))
        << "the outline lies on the window under the pointer";
    Sleep(300);
    EXPECT_EQ(Title(desk.beside), "beside") << "the click was taken";
    EXPECT_FALSE(test::OutlineShown());
}

TEST(Pick, EscOrARightClickCancelsAndTheTimeoutEndsIt) {
    Desk desk;
    test::MovePointer({700, 180});
    const struct {
        const char* switches;
        std::function<void()> end;
        DWORD exitCode;
        const char* out;  // cancelled: the format's empty result, as for no match
        const char* said;  // after the prompt
    } cases[] = {
        {"/pick /json", [] { test::PressKey(VK_ESCAPE); }, 3, "[]\r\n", ""},
        {"/pick /csv /close", [] { test::RightClick({700, 180}); }, 3, "handle,pid,class,title\r\n", ""},
        {"/pick /json /timeout 1", [] {}, 5, "", "qvlist: /pick: no window was clicked within the timeout\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        const RunResult r = Qvlist(c.switches, [&] {
            ASSERT_TRUE(test::WaitForOutline());
            c.end();
        });
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out, c.out) << "nothing selected";
        EXPECT_EQ(r.err, std::string("Click the window to pick it (Esc cancels)\r\n") + c.said);
        EXPECT_EQ(Title(desk.beside), "beside");
    }
}

// A right click ending a pick of this process once its outline shows;
// given again while the outline stays, as Wine now and then drops an event
// injected by one thread of the process that hooks it on another.
bool CancelPickHere() {
    if (!test::WaitForOutline()) return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        test::RightClick({700, 180});
        for (int i = 0; i < 100 && test::OutlineShown(); ++i) Sleep(50);
        if (!test::OutlineShown()) return true;
    }
    return false;
}

// Run here, the pick's hooks and outline can be looked for after it ends.
TEST(PickByClick, LeavesNothingHookedOrDrawn) {
    Desk desk;
    test::MovePointer({700, 180});
    auto cancel = std::async(std::launch::async, CancelPickHere);
    const Pick pick = PickByClick(30000, nullptr);  // a limit only against a hang
    ASSERT_TRUE(cancel.get());
    EXPECT_EQ(pick.end, PickEnd::Cancelled);
    EXPECT_FALSE(test::OutlineShown());
    // Unhooked: a click now reaches the window. Given from another thread
    // while this one takes no message, as a hook left here would hold it
    // (Wine lets it pass after some 4 s).
    auto click = std::async(std::launch::async, [] { test::LeftClick({700, 180}); });
    ASSERT_EQ(click.wait_for(std::chrono::seconds(3)), std::future_status::ready)
        << "a click held up: the pick's hooks were left behind";
    click.get();
    EXPECT_TRUE(Clicked(desk.beside));
}

// Windows removes a low-level hook that answered too slowly, without a
// word; here the test removes them. A click still picks (it reaches the
// window too), and the next pick hooks afresh.
std::atomic<bool> hooksRemoved{false};

void CALLBACK RemoveHooks(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    RemovePickHooks();
    hooksRemoved = true;
}

TEST(PickByClick, AClickStillPicksOnceThePlatformRemovedItsHooks) {
    Desk desk;
    test::MovePointer({120, 380});
    hooksRemoved = false;
    ASSERT_NE(SetTimer(nullptr, 0, 100, RemoveHooks), 0u);
    std::atomic<bool> ended{false};
    auto click = std::async(std::launch::async, [&ended] {
        for (int i = 0; i < 400 && !hooksRemoved; ++i) Sleep(50);
        if (!hooksRemoved) return false;
        // Held as a user holds it, till the pick ends (or gives up).
        test::LeftButton({700, 180}, true);
        while (!ended) Sleep(20);
        test::LeftButton({700, 180}, false);
        return true;
    });
    const Pick pick = PickByClick(20000, nullptr);
    ended = true;
    ASSERT_TRUE(click.get()) << "the hooks removed within 20 s";
    EXPECT_EQ(pick.end, PickEnd::Picked) << "the click seen without the hooks";
    EXPECT_EQ(pick.point.x, 700);
    EXPECT_EQ(pick.point.y, 180);
    EXPECT_FALSE(test::OutlineShown());
    auto cancel = std::async(std::launch::async, CancelPickHere);
    EXPECT_EQ(PickByClick(30000, nullptr).end, PickEnd::Cancelled);
    EXPECT_TRUE(cancel.get()) << "the next pick's outline shown, and ended by a right click";
}

TEST(PickByClick, AStopEndsIt) {
    Desk desk;
    test::MovePointer({700, 180});
    const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto stopper = std::async(std::launch::async, [stop] {
        test::WaitForOutline();
        SetEvent(stop);
    });
    const Pick pick = PickByClick(30000, stop);
    stopper.get();
    CloseHandle(stop);
    EXPECT_EQ(pick.end, PickEnd::Stopped);
    EXPECT_FALSE(test::OutlineShown());
}

// A pick asked from a message the first one dispatches (as a menu opened
// from the keyboard would) leaves the first in charge.
std::atomic<int> nestedEnd{-1};

void CALLBACK PickAgain(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    try {
        nestedEnd = static_cast<int>(PickByClick(2000, nullptr).end);
    } catch (...) {
        nestedEnd = -2;  // never through the timer's caller
    }
}

TEST(PickByClick, AnotherPickMeanwhileIsCancelledAtOnce) {
    Desk desk;
    test::MovePointer({700, 180});
    nestedEnd = -1;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, PickAgain);
    ASSERT_NE(timer, 0u);
    auto cancel = std::async(std::launch::async, [] {
        for (int i = 0; i < 200 && nestedEnd == -1; ++i) Sleep(50);
        return CancelPickHere();
    });
    const Pick pick = PickByClick(30000, nullptr);
    ASSERT_TRUE(cancel.get());
    EXPECT_EQ(nestedEnd, static_cast<int>(PickEnd::Cancelled));
    EXPECT_EQ(pick.end, PickEnd::Cancelled) << "the right click ended the first pick";
}

// The thread's DPI awareness for a while, where the system can set it.
class ThreadAwareness {
public:
    explicit ThreadAwareness(INT_PTR context) {
        if (set_) previous_ = set_(reinterpret_cast<HANDLE>(context));
    }
    ~ThreadAwareness() {
        if (previous_) set_(previous_);
    }
    static bool Settable() { return set_ != nullptr; }

private:
    using Set = HANDLE(WINAPI*)(HANDLE);
    static inline const Set set_ = reinterpret_cast<Set>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
    HANDLE previous_ = nullptr;
};

// Run at 144 DPI too (pointing_tests_144dpi), where the window beside's
// middle, scaled or unscaled, lies on no window: the place /json gives is
// the one the hit test, the pointer and a click find it at, whatever the
// thread's awareness.
TEST(PointScaled, ThePlaceTheListGivesPicksThatWindowAtEveryAwareness) {
    ASSERT_TRUE(ThreadAwareness::Settable());
    Desk desk;
    const RunResult r = Qvlist("/class " + desk.besideClass + " /json /fields x,y,width,height");
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    const test::Json place = test::ParseJson(r.out).at(0);
    const POINT middle = {static_cast<LONG>(test::Integer(place.at("x")) + test::Integer(place.at("width")) / 2),
                          static_cast<LONG>(test::Integer(place.at("y")) + test::Integer(place.at("height")) / 2)};
    EXPECT_EQ(Qvlist(PointSwitch(middle) + " /csv /fields handle").out, HandleCsv(desk.beside));
    test::MovePointer(middle);
    for (const auto& [context, name] : {std::pair<INT_PTR, const char*>{-1, "unaware"}, {-2, "system-aware"},
                                        {-3, "per-monitor aware"}}) {
        SCOPED_TRACE(name);
        const ThreadAwareness awareness(context);
        EXPECT_EQ(TopWindowAt(middle), desk.beside);
        POINT pointer = {};
        EXPECT_TRUE(PointerAt(pointer));
        EXPECT_EQ(pointer.x, middle.x);
        EXPECT_EQ(pointer.y, middle.y);
        RECT bar = {};
        auto click = std::async(std::launch::async, [middle, &bar] {
            if (const HWND shown = test::WaitForOutline()) GetWindowRect(shown, &bar);
            test::LeftClick(middle);
        });
        const Pick pick = PickByClick(30000, nullptr);
        click.get();
        EXPECT_EQ(pick.end, PickEnd::Picked);
        EXPECT_EQ(TopWindowAt(pick.point), desk.beside);
        const RECT frame = {static_cast<LONG>(test::Integer(place.at("x"))), static_cast<LONG>(test::Integer(place.at("y"))),
                            static_cast<LONG>(test::Integer(place.at("x")) + test::Integer(place.at("width"))),
                            static_cast<LONG>(test::Integer(place.at("y")) + test::Integer(place.at("height")))};
        EXPECT_TRUE(PtInRect(&frame, {bar.left, bar.top}) && PtInRect(&frame, {bar.right - 1, bar.bottom - 1}))
            << "the outline on the window under the pointer";
    }
    Sleep(300);
    EXPECT_EQ(Title(desk.beside), "beside") << "the clicks were taken";
}

TEST(PickConsole, CtrlCCancelsItAndLeavesNoOutline) {
    const test::SharedConsole console;
    Desk desk;
    test::MovePointer({700, 180});
    bool outlined = false, stillOutlined = true;
    const RunResult r = Qvlist("/pick /json", [&] {
        outlined = test::WaitForOutline() != nullptr;
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        for (int i = 0; i < 200 && (stillOutlined = test::OutlineShown()); ++i) Sleep(10);
    });
    EXPECT_TRUE(outlined);
    EXPECT_FALSE(stillOutlined);
    // Not the 0 Wine gives a process Ctrl+C ends: the pick ended itself.
    EXPECT_EQ(r.exitCode, 3u) << r.err;
    EXPECT_EQ(r.out, "[]\r\n");
}

}  // namespace
