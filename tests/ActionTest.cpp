// The action engine and the wait, called in this process, against real
// windows of helper processes; each result checked by the platform's own
// reading of the window afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "act/ActOnWindow.h"
#include "act/WindowWait.h"
#include "command/SwitchValues.h"
#include "Milliseconds.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"
#include "WindowFacts.h"
#include "WindowFrame.h"

using qvlist::ActionOutcome;
using qvlist::WindowAction;
using qvlist::WaitOutcome;
using Kind = WindowAction::Kind;
using Result = ActionOutcome::Result;
using test::ScriptedWindows;
using test::UniqueName;

namespace {

WindowAction Act(Kind kind) {
    WindowAction a;
    a.kind = kind;
    return a;
}

WindowAction Topmost(bool on) {
    WindowAction a = Act(Kind::Topmost);
    a.topmost = on;
    return a;
}

WindowAction Move(const std::wstring& value) {
    WindowAction a = Act(Kind::Move);
    a.place = qvlist::ParseMoveValue(value);
    return a;
}

const char* ResultName(Result r) {
    return r == Result::Done ? "done" : r == Result::Failed ? "failed" : "timed out";
}

bool TopmostStyle(HWND w) { return (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

RECT WindowRect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

// What a window that answers is given to show an action done: the action
// ends once the platform reports it, and a loaded machine may take seconds
// to (a maximise not seen in 5 s was).
constexpr double kDoneWithinMs = 20000;

// Room beyond an action's timeout for this thread on a loaded machine, yet
// under the platform's own 5 s before it calls a thread hung, so a wait on
// the hung program, not on the timeout, still fails.
constexpr double kLateRoomMs = 2000;

// The action, with how long it took by the test's own clock. On its own
// thread, so an action that waits on a hung program for ever fails the test
// instead of hanging it: release then ends that program, which lets the
// action return.
ActionOutcome Timed(HWND w, const WindowAction& action, double timeoutMs, double& tookMs,
                    const std::function<void()>& release) {
    ActionOutcome outcome;
    const double start = NowMs();
    std::promise<void> ended;
    std::thread acting([&] {
        outcome = qvlist::ActOnWindow(w, action, timeoutMs);
        ended.set_value();
    });
    const auto limit = std::chrono::milliseconds(static_cast<long long>(timeoutMs) + 20000);
    if (ended.get_future().wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "the action had not ended " << limit.count() << " ms after it began";
        release();
    }
    acting.join();
    tookMs = NowMs() - start;
    return outcome;
}

TEST(Action, EachIsDoneAsThePlatformReportsIt) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvActed");
    const HWND w = script.Open(cls, "acted on");
    const HWND other = script.Open(cls + "Other", "in front");
    script.Do("show 1");
    struct Step {
        const char* label;
        WindowAction action;
        std::function<bool(HWND)> shows;
    } steps[] = {
        {"show", Act(Kind::Show), [](HWND h) { return IsWindowVisible(h) != 0; }},
        {"minimize", Act(Kind::Minimize), [](HWND h) { return IsIconic(h) != 0; }},
        {"maximize", Act(Kind::Maximize), [](HWND h) { return IsZoomed(h) && !IsIconic(h); }},
        {"restore", Act(Kind::Restore), [](HWND h) { return !IsZoomed(h) && !IsIconic(h) && IsWindowVisible(h); }},
        // The platform restores a window minimised from maximised to maximised.
        {"maximize again", Act(Kind::Maximize), [](HWND h) { return IsZoomed(h) && !IsIconic(h); }},
        {"minimize a maximised window", Act(Kind::Minimize), [](HWND h) { return IsIconic(h) != 0; }},
        {"restore a window minimised from maximised", Act(Kind::Restore),
         [](HWND h) { return !IsZoomed(h) && !IsIconic(h) && IsWindowVisible(h); }},
        {"topmost on", Topmost(true), TopmostStyle},
        {"topmost off", Topmost(false), [](HWND h) { return !TopmostStyle(h); }},
        {"move to a corner", Move(L"40,30"),
         [](HWND h) {
             const RECT r = WindowRect(h);
             return r.left == 40 && r.top == 30 && r.right - r.left == 200 && r.bottom - r.top == 100;
         }},
        {"move and size, off the screen's top left", Move(L"-50,-20,320,240"),
         [](HWND h) {
             const RECT r = WindowRect(h);
             return r.left == -50 && r.top == -20 && r.right == 270 && r.bottom == 220;
         }},
        {"hide", Act(Kind::Hide), [](HWND h) { return !IsWindowVisible(h); }},
        {"show again", Act(Kind::Show), [](HWND h) { return IsWindowVisible(h) != 0; }},
        {"minimize before activating", Act(Kind::Minimize), [](HWND h) { return IsIconic(h) != 0; }},
        {"activate a minimised window", Act(Kind::Activate),
         [](HWND h) { return GetForegroundWindow() == h && !IsIconic(h); }},
        {"close", Act(Kind::Close), [](HWND h) { return !IsWindow(h); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        if (s.action.kind == Kind::Activate) {
            script.Do("front 1");
            ASSERT_EQ(GetForegroundWindow(), other);
        }
        const ActionOutcome outcome = qvlist::ActOnWindow(w, s.action, kDoneWithinMs);
        EXPECT_EQ(ResultName(outcome.result), std::string("done")) << outcome.Reason();
        EXPECT_TRUE(s.shows(w));
    }
}

TEST(Action, AWindowGoneBeforehandFailsButCountsAsClosed) {
    ScriptedWindows script;
    const HWND w = script.Open(UniqueName("QvGone"), "gone");
    script.Do("close 0");  // never shown: gone at once
    ASSERT_FALSE(IsWindow(w));
    for (const WindowAction& a : {Act(Kind::Activate), Act(Kind::Minimize), Act(Kind::Show), Act(Kind::Hide),
                                  Topmost(true), Move(L"1,2")}) {
        SCOPED_TRACE(qvlist::ActionName(a.kind));
        const ActionOutcome outcome = qvlist::ActOnWindow(w, a, 1000);
        EXPECT_EQ(ResultName(outcome.result), std::string("failed"));
        EXPECT_EQ(outcome.Reason(), "the window no longer exists");
    }
    const ActionOutcome closed = qvlist::ActOnWindow(w, Act(Kind::Close), 1000);
    EXPECT_EQ(ResultName(closed.result), std::string("done"));
    EXPECT_EQ(closed.Reason(), "");
}

// As one asking whether to save its changes: the close is not done, the
// window stays, and the wait ends with the timeout.
TEST(Action, ACloseTheWindowRefusesTimesOut) {
    ScriptedWindows script;
    const HWND w = script.Open(UniqueName("QvUnsaved"), "save changes?");
    script.Do("show 0");
    script.Do("refuse 0");
    double took = 0;
    const ActionOutcome outcome = Timed(w, Act(Kind::Close), 1000, took, [&] { script.Kill(); });
    EXPECT_EQ(ResultName(outcome.result), std::string("timed out"));
    EXPECT_TRUE(IsWindow(w));
    EXPECT_GE(took, 1000);
    EXPECT_LT(took, 1000 + kLateRoomMs);
}

// Windows 10 and 11 draw the frame inside the window rectangle, with
// invisible borders left, right and below; Wine draws none, so while this
// lives the compositor's reading gives such borders.
class BorderedFrames {
public:
    static constexpr int kBorder = 7;
    BorderedFrames() { ReadCompositorFrame = Bordered; }
    ~BorderedFrames() { ReadCompositorFrame = previous_; }
    BorderedFrames(const BorderedFrames&) = delete;
    BorderedFrames& operator=(const BorderedFrames&) = delete;

private:
    static bool Bordered(HWND w, RECT& frame) {
        if (!GetWindowRect(w, &frame)) return false;
        frame = {frame.left + kBorder, frame.top, frame.right - kBorder, frame.bottom - kBorder};
        return true;
    }
    bool (*const previous_)(HWND, RECT&) = ReadCompositorFrame;
};

std::string Rectangle(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
           std::to_string(r.bottom - r.top);
}

RECT Frame(HWND w) {
    RECT r = {};
    ReadWindowFrame(w, r);
    return r;
}

// The place asked is the visible frame's; the size kept where none is asked.
TEST(Action, AMovePlacesTheVisibleFrame) {
    BorderedFrames borders;
    ScriptedWindows script;
    const HWND w = script.Open(UniqueName("QvFramed"), "framed");
    script.Do("show 0");
    const int b = BorderedFrames::kBorder;
    struct Case {
        const wchar_t* value;
        RECT frame;
    } cases[] = {
        {L"40,30,320,240", {40, 30, 360, 270}},
        {L"-50,-20", {-50, -20, 270, 220}},
        {L"0,0,200,100", {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value, c.value + wcslen(c.value)));
        const ActionOutcome outcome = qvlist::ActOnWindow(w, Move(c.value), kDoneWithinMs);
        EXPECT_EQ(ResultName(outcome.result), std::string("done")) << outcome.Reason();
        EXPECT_EQ(Rectangle(Frame(w)), Rectangle(c.frame));
        const RECT window = {c.frame.left - b, c.frame.top, c.frame.right + b, c.frame.bottom + b};
        EXPECT_EQ(Rectangle(WindowRect(w)), Rectangle(window));
    }
}

// What /json reads, given back to /move: the window stays where it was.
TEST(Action, AMoveToTheFrameAsReadLeavesTheWindowInPlace) {
    BorderedFrames borders;
    ScriptedWindows script;
    const HWND w = script.Open(UniqueName("QvRoundTrip"), "round trip");
    script.Do("show 0");
    script.Do("move 0 37 -12 321 123");
    const RECT before = WindowRect(w);
    WindowFactsReader reader(Reading::Wide);
    WindowFacts f;
    ASSERT_TRUE(reader.Read(w, f));
    const std::string read = Rectangle({f.x, f.y, f.x + f.width, f.y + f.height});
    const ActionOutcome outcome = qvlist::ActOnWindow(w, Move(std::wstring(read.begin(), read.end())), kDoneWithinMs);
    EXPECT_EQ(ResultName(outcome.result), std::string("done")) << outcome.Reason();
    EXPECT_EQ(Rectangle(WindowRect(w)), Rectangle(before));
    ASSERT_TRUE(reader.Read(w, f));
    EXPECT_EQ(Rectangle({f.x, f.y, f.x + f.width, f.y + f.height}), read);
}

// A size below the window's least: it moves, to another place than asked,
// told as the frame's place, with borders and without.
TEST(Action, AMoveTheWindowCannotTakeFails) {
    for (const bool bordered : {false, true}) {
        SCOPED_TRACE(bordered ? "bordered" : "no borders");
        std::optional<BorderedFrames> borders;
        if (bordered) borders.emplace();
        ScriptedWindows script;
        const HWND w = script.Open(UniqueName("QvLeast"), "least size");
        script.Do("show 0");
        const ActionOutcome outcome = qvlist::ActOnWindow(w, Move(L"10,10,1,1"), 1000);
        const RECT frame = Frame(w);
        EXPECT_EQ(ResultName(outcome.result), std::string("failed"));
        EXPECT_EQ(frame.left, 10);
        EXPECT_EQ(frame.top, 10);
        EXPECT_EQ(outcome.Reason(), "it went to " + Rectangle(frame) + " instead");
    }
}

// A minimised window stays so, and its frame goes to the place once it is
// restored: where it restores is what is set and read back. A window of the
// test process: Wine lets no program set another's restored place.
TEST(Action, AMinimisedWindowIsMovedWhereItRestores) {
    for (const bool bordered : {false, true}) {
        SCOPED_TRACE(bordered ? "bordered" : "no borders");
        std::optional<BorderedFrames> borders;
        if (bordered) borders.emplace();
        test::TestWindow window(UniqueName("QvMinimised"), "minimised", test::WindowState::Minimised);
        const HWND w = window.Handle();
        ASSERT_TRUE(IsIconic(w));
        const ActionOutcome sized = qvlist::ActOnWindow(w, Move(L"60,50,300,200"), 5000);
        EXPECT_EQ(ResultName(sized.result), std::string("done")) << sized.Reason();
        const ActionOutcome moved = qvlist::ActOnWindow(w, Move(L"30,40"), 5000);
        EXPECT_EQ(ResultName(moved.result), std::string("done")) << moved.Reason();
        EXPECT_TRUE(IsIconic(w)) << "it stays minimised";
        ShowWindow(w, SW_RESTORE);
        EXPECT_EQ(Rectangle(Frame(w)), Rectangle({30, 40, 330, 240}));
    }
}

// Another program's minimised window, whose place Wine will not set: a
// refusal told at once, never a wait for a place that cannot come.
TEST(Action, AMinimisedWindowThePlatformWillNotPlaceIsRefused) {
    ScriptedWindows script;
    const HWND w = script.Open(UniqueName("QvOthersMinimised"), "minimised elsewhere");
    script.Do("show 0");
    script.Do("minimise 0");
    ASSERT_TRUE(IsIconic(w));
    WINDOWPLACEMENT before = {};
    before.length = sizeof before;
    ASSERT_TRUE(GetWindowPlacement(w, &before));
    const ActionOutcome outcome = qvlist::ActOnWindow(w, Move(L"30,40,300,200"), 5000);
    EXPECT_EQ(ResultName(outcome.result), std::string("failed"));
    EXPECT_EQ(outcome.Reason(), "the platform does not place this minimised window: restore it first");
    EXPECT_TRUE(IsIconic(w)) << "it stays minimised";
    WINDOWPLACEMENT after = {};
    after.length = sizeof after;
    ASSERT_TRUE(GetWindowPlacement(w, &after));
    EXPECT_TRUE(EqualRect(&after.rcNormalPosition, &before.rcNormalPosition));
}

// A program that takes no messages: every action ends within its timeout,
// and nothing is reported done that is not.
TEST(Action, AHungProgramCostsNoMoreThanTheTimeout) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvHung");
    const HWND shown = script.Open(cls, "hung, shown");
    const HWND hidden = script.Open(cls, "hung, hidden");
    const HWND minimised = script.Open(cls, "hung, minimised");
    script.Do("show 0");
    script.Do("show 2");
    script.Do("minimise 2");
    script.Do("hang");
    struct Case {
        HWND window;
        WindowAction action;
        const char* result = "timed out";
    } cases[] = {
        {shown, Act(Kind::Close)},    {shown, Act(Kind::Minimize)}, {shown, Act(Kind::Maximize)},
        {shown, Act(Kind::Hide)},     {hidden, Act(Kind::Show)},    {hidden, Act(Kind::Restore)},
        {shown, Topmost(true)},       {shown, Move(L"33,44")},      {shown, Move(L"5,6,300,200")},
        {shown, Act(Kind::Activate)},
        // Wine will not place another program's minimised window: refused, its program never asked.
        {minimised, Move(L"5,6,300,200"), "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(qvlist::ActionName(c.action.kind)) +
                     (c.window == shown ? " shown" : c.window == hidden ? " hidden" : " minimised"));
        double took = 0;
        const ActionOutcome outcome = Timed(c.window, c.action, 500, took, [&] { script.Kill(); });
        EXPECT_LT(took, 500 + kLateRoomMs);
        EXPECT_EQ(ResultName(outcome.result), std::string(c.result)) << outcome.Reason();
    }
    EXPECT_TRUE(IsWindow(shown));
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_FALSE(IsIconic(shown));
    EXPECT_FALSE(TopmostStyle(shown));
    EXPECT_FALSE(IsWindowVisible(hidden));
    script.Kill();
}

TEST(ActionValues, GoodValuesRead) {
    struct Case {
        const wchar_t* text;
        qvlist::WindowPlace place;
    } moves[] = {
        {L"0,0", {0, 0, false, 0, 0}},
        {L"-10,-20", {-10, -20, false, 0, 0}},
        {L"10,20,300,400", {10, 20, true, 300, 400}},
        {L"-2147483647,2147483646,1,1", {-2147483647, 2147483646, true, 1, 1}},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(test::Utf8(c.text));
        const qvlist::WindowPlace p = qvlist::ParseMoveValue(c.text);
        EXPECT_EQ(p.x, c.place.x);
        EXPECT_EQ(p.y, c.place.y);
        EXPECT_EQ(p.sized, c.place.sized);
        EXPECT_EQ(p.width, c.place.width);
        EXPECT_EQ(p.height, c.place.height);
    }
    EXPECT_TRUE(qvlist::ParseTopmostValue(L"on"));
    EXPECT_TRUE(qvlist::ParseTopmostValue(L"ON"));
    EXPECT_FALSE(qvlist::ParseTopmostValue(L"Off"));
    EXPECT_EQ(qvlist::ParseTimeoutValue(L"5"), 5000);
    EXPECT_EQ(qvlist::ParseTimeoutValue(L"0.25"), 250);
    EXPECT_EQ(qvlist::ParseTimeoutValue(L".5"), 500);
}

TEST(ActionValues, BadValuesAreRefused) {
    struct Case {
        const char* label;
        std::function<void()> parse;
    } cases[] = {
        {"move: empty", [] { qvlist::ParseMoveValue(L""); }},
        {"move: one part", [] { qvlist::ParseMoveValue(L"10"); }},
        {"move: three parts", [] { qvlist::ParseMoveValue(L"1,2,3"); }},
        {"move: five parts", [] { qvlist::ParseMoveValue(L"1,2,3,4,5"); }},
        {"move: a missing part", [] { qvlist::ParseMoveValue(L"1,,3,4"); }},
        {"move: a trailing comma", [] { qvlist::ParseMoveValue(L"1,2,"); }},
        {"move: letters", [] { qvlist::ParseMoveValue(L"1,x"); }},
        {"move: a fraction", [] { qvlist::ParseMoveValue(L"1.5,2"); }},
        {"move: a plus sign", [] { qvlist::ParseMoveValue(L"+1,2"); }},
        {"move: a blank", [] { qvlist::ParseMoveValue(L"1, 2"); }},
        {"move: a lone minus", [] { qvlist::ParseMoveValue(L"-,2"); }},
        {"move: hex", [] { qvlist::ParseMoveValue(L"0x10,2"); }},
        {"move: beyond an int", [] { qvlist::ParseMoveValue(L"2147483648,0"); }},
        {"move: width 0", [] { qvlist::ParseMoveValue(L"1,2,0,4"); }},
        {"move: negative height", [] { qvlist::ParseMoveValue(L"1,2,3,-4"); }},
        {"move: right edge beyond an int", [] { qvlist::ParseMoveValue(L"2147483000,0,1000,10"); }},
        {"topmost: empty", [] { qvlist::ParseTopmostValue(L""); }},
        {"topmost: yes", [] { qvlist::ParseTopmostValue(L"yes"); }},
        {"topmost: 1", [] { qvlist::ParseTopmostValue(L"1"); }},
        {"topmost: on with a blank", [] { qvlist::ParseTopmostValue(L"on "); }},
        {"timeout: 0", [] { qvlist::ParseTimeoutValue(L"0"); }},
        {"timeout: 0.0", [] { qvlist::ParseTimeoutValue(L"0.0"); }},
        {"timeout: negative", [] { qvlist::ParseTimeoutValue(L"-1"); }},
        {"timeout: a word", [] { qvlist::ParseTimeoutValue(L"soon"); }},
        {"timeout: empty", [] { qvlist::ParseTimeoutValue(L""); }},
        {"timeout: a lone point", [] { qvlist::ParseTimeoutValue(L"."); }},
        {"timeout: two points", [] { qvlist::ParseTimeoutValue(L"1.2.3"); }},
        {"timeout: an exponent", [] { qvlist::ParseTimeoutValue(L"1e3"); }},
        {"timeout: beyond a million years", [] { qvlist::ParseTimeoutValue(L"40000000000000"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(c.parse(), qvlist::BadCommandLine);
    }
}

// The windows of this class among the candidates.
qvlist::WindowMatcher OfClass(const std::string& cls) {
    return [cls](const std::vector<HWND>& candidates) {
        std::vector<HWND> found;
        for (const HWND w : candidates) {
            char name[81] = {};
            if (GetClassNameA(w, name, 80) > 0 && cls == name) found.push_back(w);
        }
        return found;
    };
}

// An event nobody sets, or one set already.
struct Stop {
    explicit Stop(bool set = false) : event(CreateEventW(nullptr, TRUE, set, nullptr)) {}
    ~Stop() { CloseHandle(event); }
    HANDLE event;
};

TEST(Wait, AWindowOpenedASecondLaterIsFound) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvAwaited");
    script.Do("later 1000 0 " + cls + "\tawaited");
    Stop stop;
    const WaitOutcome outcome = qvlist::WaitForWindows(OfClass(cls), qvlist::WaitGoal::Appear,
        Deadline::After(30000), stop.event, 100);
    ASSERT_EQ(outcome.result, WaitOutcome::Result::Met);
    ASSERT_EQ(outcome.found.size(), 1u);
    EXPECT_TRUE(IsWindow(outcome.found[0]));
    EXPECT_EQ(OfClass(cls)({outcome.found[0]}).size(), 1u);
}

// Opened a second after the first look and gone 0.3 s later, long before
// the next comparison: the creation event catches it while it lives.
TEST(Wait, AWindowShorterThanTheIntervalIsFound) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvFleeting");
    script.Do("later 1000 300 " + cls + "\tfleeting");
    Stop stop;
    const WaitOutcome outcome = qvlist::WaitForWindows(OfClass(cls), qvlist::WaitGoal::Appear,
        Deadline::After(30000), stop.event, 10000);
    ASSERT_EQ(outcome.result, WaitOutcome::Result::Met);
    EXPECT_EQ(outcome.found.size(), 1u);
}

TEST(Wait, WaitingForNoneEndsWhenTheWindowGoes) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvLeaving");
    script.Do("later 0 1500 " + cls + "\tleaving");  // never shown: it leaves the list at once
    Stop stop;
    const WaitOutcome there = qvlist::WaitForWindows(OfClass(cls), qvlist::WaitGoal::Appear,
        Deadline::After(30000), stop.event, 100);
    ASSERT_EQ(there.result, WaitOutcome::Result::Met);
    const WaitOutcome gone = qvlist::WaitForWindows(OfClass(cls), qvlist::WaitGoal::Disappear,
        Deadline::After(30000), stop.event, 100);
    EXPECT_EQ(gone.result, WaitOutcome::Result::Met);
    EXPECT_TRUE(gone.found.empty());
    EXPECT_FALSE(IsWindow(there.found[0]));
}

// A window once shown, closed as its close button does, while its program
// lives on.
TEST(Wait, WaitingForNoneEndsWhenAShownWindowIsClosed) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvClosed");
    const HWND w = script.Open(cls, "closed");
    script.Do("show 0");
    ASSERT_EQ(qvlist::ActOnWindow(w, Act(Kind::Close), 10000).result, Result::Done);
    Stop stop;
    EXPECT_EQ(qvlist::WaitForWindows(OfClass(cls), qvlist::WaitGoal::Disappear,
        Deadline::After(10000), stop.event, 100).result,
              WaitOutcome::Result::Met);
}

TEST(Wait, TimeoutAndStopEndIt) {
    ScriptedWindows script;
    const std::string cls = UniqueName("QvStaying");
    script.Open(cls, "staying");
    Stop stop, stopped(true);
    struct Case {
        const char* label;
        std::string cls;
        qvlist::WaitGoal goal;
        Deadline deadline;
        HANDLE stop;
        WaitOutcome::Result result;
    } cases[] = {
        {"no such window, timed out", cls + "None", qvlist::WaitGoal::Appear, Deadline::After(300), stop.event,
         WaitOutcome::Result::TimedOut},
        {"the window stays, timed out", cls, qvlist::WaitGoal::Disappear, Deadline::After(300), stop.event,
         WaitOutcome::Result::TimedOut},
        {"no such window, stopped", cls + "None", qvlist::WaitGoal::Appear, Deadline(), stopped.event,
         WaitOutcome::Result::Stopped},
        {"already there", cls, qvlist::WaitGoal::Appear, Deadline::After(300), stop.event, WaitOutcome::Result::Met},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(qvlist::WaitForWindows(OfClass(c.cls), c.goal, c.deadline, c.stop, 100).result, c.result);
    }
}

}  // namespace
