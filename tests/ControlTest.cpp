// The control layer against real controls of a helper process: the list in
// the platform's order with its ClassNN, each fact against the platform's
// own reading, the text asked with a time limit (a hung thread's controls
// within it), the control at a point, and each action by its effect.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "act/ActOnControl.h"
#include "act/TypedText.h"
#include "ControlAtPoint.h"
#include "ControlDialogProcess.h"
#include "ControlFacts.h"
#include "Milliseconds.h"
#include "QvlistSupport.h"
#include "TimedMessage.h"

using test::ControlDialogProcess;
using test::Eventually;
using test::PlatformText;
using test::Title;
using test::Utf8;

namespace {

std::vector<ControlFacts> ReadAll(HWND window, ControlTextReader& texts, Reading reading = Reading::Wide) {
    ControlFactsReader reader(reading, texts);
    std::vector<ControlFacts> controls = reader.List(window);
    for (ControlFacts& c : controls) EXPECT_TRUE(reader.Complete(c, kAllControlFacts)) << c.classNN;
    return controls;
}

ControlTextReader Generous() { return ControlTextReader(Deadline::After(10000), 5000); }

class Controls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { helper = new ControlDialogProcess(); }
    static void TearDownTestSuite() {
        delete helper;
        helper = nullptr;
    }
    static ControlDialogProcess* helper;
};
ControlDialogProcess* Controls::helper = nullptr;

TEST_F(Controls, ListedInThePlatformsOrderWithTheirClassNN) {
    auto texts = Generous();
    const std::vector<ControlFacts> controls = ReadAll(helper->Dialog(), texts);
    const std::string& stem = helper->Stem();
    const std::vector<std::pair<int, std::string>> expected = {
        {101, "Edit1"},   {102, "Edit2"},           {103, "Button1"},   {104, "Button2"},
        {105, "Button3"}, {106, "Static1"},         {107, "ListBox1"},  {108, stem + "Panel1"},
        {109, "Edit3"},   {110, "Edit4"},           {111, stem + "Pad1"}, {112, "Button4"},
        {113, "msctls_statusbar321"}};
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(controls[i].id, expected[i].first);
        EXPECT_EQ(controls[i].classNN, expected[i].second);
        EXPECT_EQ(controls[i].handle, helper->Control(expected[i].first));
        EXPECT_EQ(controls[i].window, helper->Dialog());
    }
}

TEST_F(Controls, EachFactAsThePlatformReadsIt) {
    auto texts = Generous();
    const HWND dialog = helper->Dialog();
    // One reader over two windows, as /controls over several reads them:
    // each with its own client area and focus. The hung one's texts are
    // not asked.
    const struct {
        HWND window;
        unsigned facts;
    } windows[] = {{dialog, kAllControlFacts}, {helper->Hung(), kAllControlFacts & ~kControlText}};
    ControlFactsReader reader(Reading::Wide, texts);
    for (const auto& w : windows) {
        SCOPED_TRACE(Title(w.window));
        GUITHREADINFO gui = {};
        gui.cbSize = sizeof gui;
        ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(w.window, nullptr), &gui));
        if (w.window == dialog) {
            ASSERT_EQ(gui.hwndFocus, helper->Control(102));
        }
        POINT origin = {0, 0};
        ClientToScreen(w.window, &origin);
        std::vector<ControlFacts> controls = reader.List(w.window);
        ASSERT_FALSE(controls.empty());
        for (ControlFacts& c : controls) {
            SCOPED_TRACE(c.classNN);
            ASSERT_TRUE(reader.Complete(c, w.facts));
            EXPECT_EQ(c.parent, GetParent(c.handle));
            char cls[256] = {};
            GetClassNameA(c.handle, cls, sizeof cls);
            EXPECT_EQ(c.className, cls);
            EXPECT_EQ(c.visible, IsWindowVisible(c.handle) != FALSE);
            EXPECT_EQ(c.enabled, IsWindowEnabled(c.handle) != FALSE);
            EXPECT_EQ(c.focused, c.handle == gui.hwndFocus);
            RECT r;
            GetWindowRect(c.handle, &r);
            EXPECT_EQ(c.x, r.left);
            EXPECT_EQ(c.y, r.top);
            EXPECT_EQ(c.width, r.right - r.left);
            EXPECT_EQ(c.height, r.bottom - r.top);
            EXPECT_EQ(c.clientX, r.left - origin.x);
            EXPECT_EQ(c.clientY, r.top - origin.y);
            if (w.facts & kControlText) {
                EXPECT_EQ(c.text, Utf8(PlatformText(c.handle)));
            }
            EXPECT_FALSE(c.hung);
        }
    }
    // What each kind of control holds, a password box giving what the platform gives.
    const std::map<int, std::string> held = {{101, "first box"}, {103, "&Next"}, {105, "Remember"}, {106, "Folder:"},
                                             {109, "inner box"}, {113, "Ready"}, {112, "Hidden"}};
    auto again = Generous();
    for (const ControlFacts& c : ReadAll(dialog, again))
        if (held.count(static_cast<int>(c.id))) {
            EXPECT_EQ(c.text, held.at(static_cast<int>(c.id))) << c.classNN;
        }
    // Under the parent, not the dialog: the container's own edit box.
    EXPECT_EQ(GetParent(helper->Control(109)), helper->Control(108));
}

TEST_F(Controls, TextsOfEveryLengthUpToTheLimitComeWhole) {
    const HWND box = helper->Control(101);
    const std::wstring before = PlatformText(box);
    for (const std::size_t length : {0u, 254u, 255u, 256u, 257u, 5000u, 32767u, 40000u}) {
        SCOPED_TRACE(length);
        std::wstring text(length, L'x');
        for (std::size_t i = 0; i < length; i += 7) text[i] = L'é';
        DWORD_PTR r = 0;
        ASSERT_TRUE(SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                        5000, &r));
        std::wstring read;
        ASSERT_EQ(ControlTextReader::Ask(box, read, 5000), ControlTextReader::Result::Read);
        EXPECT_EQ(read, text.substr(0, kControlTextMax));
    }
    // The limit between a pair's halves: the character is left out whole.
    const std::wstring cut = std::wstring(kControlTextMax - 1, L'x') + L"\U0001F600";
    ASSERT_TRUE(SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cut.c_str()), SMTO_ABORTIFHUNG, 5000,
                                    nullptr));
    std::wstring read;
    ASSERT_EQ(ControlTextReader::Ask(box, read, 5000), ControlTextReader::Result::Read);
    EXPECT_EQ(read, cut.substr(0, kControlTextMax - 1));
    SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(before.c_str()), SMTO_ABORTIFHUNG, 5000, nullptr);
}

// Its first control costs the time a thread has to answer; the others of
// its thread are not asked, so the time left is enough for another window.
// Two seconds a thread, so a loaded machine's dialog still answers in time;
// each other control of the hung thread asked would cost two more.
TEST_F(Controls, AHungThreadsControlsReadHungWithinTheTime) {
    ControlTextReader texts(Deadline::After(10000), 2000);
    const double start = NowMs();
    const std::vector<ControlFacts> hung = ReadAll(helper->Hung(), texts);
    ASSERT_EQ(hung.size(), 3u);
    for (const ControlFacts& c : hung) {
        EXPECT_TRUE(c.hung) << c.classNN;
        EXPECT_EQ(c.text, "") << c.classNN;
        EXPECT_NE(c.width, 0) << "its other facts are read all the same";
    }
    EXPECT_EQ(hung[1].classNN, "Button1");
    for (const ControlFacts& c : ReadAll(helper->Dialog(), texts)) EXPECT_FALSE(c.hung) << c.classNN;
    EXPECT_LT(NowMs() - start, 5000) << "the hung thread was asked more than once";
}

TEST_F(Controls, AfterTheDeadlineNoControlIsAsked) {
    ControlTextReader late(Deadline::After(-1), 1000);
    std::wstring text;
    const HWND box = helper->Control(101);
    EXPECT_EQ(late.Read(box, text), ControlTextReader::Result::Late);
    EXPECT_EQ(text, L"");
}

// The hung thread takes all the time: the dialog's controls after it are
// not asked, which is not hanging.
TEST_F(Controls, ControlsNotAskedInTimeAreNotCalledHung) {
    ControlTextReader texts(Deadline::After(2000), 2000);
    for (const ControlFacts& c : ReadAll(helper->Hung(), texts)) {
        EXPECT_TRUE(c.hung) << c.classNN;
        EXPECT_FALSE(c.unasked) << c.classNN;
    }
    for (const ControlFacts& c : ReadAll(helper->Dialog(), texts)) {
        EXPECT_FALSE(c.hung) << c.classNN;
        EXPECT_TRUE(c.unasked) << c.classNN;
        EXPECT_EQ(c.text, "") << c.classNN;
    }
}

TEST_F(Controls, ControlsOfTheReadersOwnThreadAreReadDirectly) {
    const HWND own = CreateWindowExW(0, L"Edit", L"own box", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    std::wstring text;
    ControlTextReader texts(Deadline::After(1000), 1000);
    EXPECT_EQ(texts.Read(own, text), ControlTextReader::Result::Read);
    EXPECT_EQ(text, L"own box");
    DestroyWindow(own);
    EXPECT_EQ(texts.Read(own, text), ControlTextReader::Result::Gone);
}

TEST_F(Controls, TheDeepestControlAtAPoint) {
    const auto centre = [](HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const HWND dialog = helper->Dialog(), panel = helper->Control(108);
    RECT panelRect, dialogRect;
    GetWindowRect(panel, &panelRect);
    GetWindowRect(dialog, &dialogRect);
    EXPECT_EQ(DeepestControlAt(dialog, centre(helper->Control(109))), helper->Control(109)) << "inside its container";
    EXPECT_EQ(DeepestControlAt(dialog, POINT{panelRect.right - 3, panelRect.bottom - 3}), panel);
    EXPECT_EQ(DeepestControlAt(dialog, centre(helper->Control(112))), dialog) << "a hidden control is passed over";
    EXPECT_EQ(DeepestControlAt(dialog, POINT{dialogRect.right + 5, dialogRect.top}), nullptr);
}

TEST_F(Controls, ActionsByTheirEffect) {
    const HWND dialog = helper->Dialog();
    using Kind = qvlist::ControlAction::Kind;
    const auto act = [](HWND control, Kind kind, const std::wstring& text = {}) {
        // Time for a loaded machine's dialog: an action ends once done.
        return qvlist::ActOnControls({control}, {kind, text}, Deadline::After(10000)).front();
    };
    EXPECT_EQ(act(helper->Control(103), Kind::Click).result, qvlist::ActionOutcome::Result::Done);
    EXPECT_TRUE(Eventually([&] { return Title(dialog) == "clicked Next"; })) << Title(dialog);
    EXPECT_EQ(act(helper->Control(111), Kind::Click).result, qvlist::ActionOutcome::Result::Done);
    EXPECT_TRUE(Eventually([&] { return Title(dialog) == "pad clicked at 50,25"; })) << Title(dialog);
    const HWND check = helper->Control(105);
    act(check, Kind::Click);
    EXPECT_TRUE(Eventually([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    act(check, Kind::Click);
    EXPECT_TRUE(Eventually([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));

    const HWND inner = helper->Control(109);
    const std::wstring folder = L"C:\\Program Files\\Quor Vane \u00e9\u20ac";
    const qvlist::ActionOutcome set = act(inner, Kind::SetText, folder);
    EXPECT_EQ(set.result, qvlist::ActionOutcome::Result::Done) << set.Reason();
    EXPECT_EQ(PlatformText(inner), folder);
    EXPECT_EQ(act(inner, Kind::SetText, L"").result, qvlist::ActionOutcome::Result::Done);
    EXPECT_EQ(PlatformText(inner), L"");

    const std::wstring typed = L"a\u00f1\u20ac\U0001F600 z";
    EXPECT_EQ(act(inner, Kind::Send, typed).result, qvlist::ActionOutcome::Result::Done);
    EXPECT_TRUE(Eventually([&] { return PlatformText(inner) == typed; })) << Utf8(PlatformText(inner));
}

// The pad answers a new text without keeping it.
TEST_F(Controls, SetTextIsDoneOnlyWhenTheControlHoldsIt) {
    const HWND pad = helper->Control(111);
    const qvlist::ActionOutcome o =
        qvlist::ActOnControls({pad}, {qvlist::ControlAction::Kind::SetText, L"kept?"}, Deadline::After(10000)).front();
    EXPECT_EQ(o.result, qvlist::ActionOutcome::Result::Failed);
    EXPECT_EQ(o.Reason(), "the control holds other text afterwards");
    EXPECT_EQ(PlatformText(pad), L"pad");
}

// Where Wine cannot be made to answer as Windows does, the platform's
// sending is replaced for one test, and put back after it.
class PlatformSending {
public:
    using Sender = decltype(SendMessageWithTimeout);
    explicit PlatformSending(Sender sender) : before_(SendMessageWithTimeout) { SendMessageWithTimeout = sender; }
    ~PlatformSending() { SendMessageWithTimeout = before_; }
    PlatformSending(const PlatformSending&) = delete;
    PlatformSending& operator=(const PlatformSending&) = delete;

private:
    Sender before_;
};

HWND refusingControl = nullptr;
UINT refusedMessage = 0;

// As the integrity rules refuse a program a higher one's window.
LRESULT WINAPI Refusing(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT flags, UINT limit, PDWORD_PTR result) {
    if (w == refusingControl && m == refusedMessage) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return SendMessageTimeoutW(w, m, wp, lp, flags, limit, result);
}

void PutText(HWND control, const std::wstring& text) {
    SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
}

TEST_F(Controls, ARefusedMessageIsARefusalNotATimeOut) {
    using Kind = qvlist::ControlAction::Kind;
    const HWND box = helper->Control(101);
    refusingControl = box;
    {
        PlatformSending refusing(&Refusing);
        for (const UINT message : {UINT(WM_SETTEXT), UINT(WM_GETTEXT)}) {
            SCOPED_TRACE(message);
            refusedMessage = message;
            const qvlist::ActionOutcome o =
                qvlist::ActOnControls({box}, {Kind::SetText, L"refused"}, Deadline::After(5000)).front();
            EXPECT_EQ(o.result, qvlist::ActionOutcome::Result::Failed);
            EXPECT_EQ(o.why.kind, WindowRefusal::Kind::AccessDenied);
        }
        ControlTextReader texts(Deadline::After(5000), 1000);
        std::wstring text;
        EXPECT_EQ(texts.Read(box, text), ControlTextReader::Result::Refused);
        refusedMessage = 0;
        EXPECT_EQ(texts.Read(box, text), ControlTextReader::Result::Read) << "its thread is not taken for silent";
    }
    PutText(box, L"first box");
}

// Windows gives up on a hung thread without a word (no error set); Wine
// says ERROR_TIMEOUT.
LRESULT WINAPI GivingUpAsWindows(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT flags, UINT limit, PDWORD_PTR result) {
    const LRESULT answered = SendMessageTimeoutW(w, m, wp, lp, flags, limit, result);
    if (!answered && GetLastError() == ERROR_TIMEOUT) SetLastError(ERROR_SUCCESS);
    return answered;
}

TEST_F(Controls, AHungThreadGivenUpOnWithoutAnErrorIsHungAsOnWindows) {
    using Kind = qvlist::ControlAction::Kind;
    PlatformSending asOnWindows(&GivingUpAsWindows);
    ControlTextReader texts(Deadline::After(10000), 1000);
    std::wstring text;
    EXPECT_EQ(texts.Read(helper->Control(201), text), ControlTextReader::Result::Hung);
    const qvlist::ActionOutcome o =
        qvlist::ActOnControls({helper->Control(203)}, {Kind::SetText, L"never"}, Deadline::After(1000)).front();
    EXPECT_EQ(o.result, qvlist::ActionOutcome::Result::TimedOut) << o.Reason();
}

HWND passwordBox = nullptr;
enum class PasswordKeeps { All, FirstThree, Nothing } passwordKeeps = PasswordKeeps::All;

// As Windows answers another program asking a password box for its text;
// the box's program may cut a text set, or keep none of it.
LRESULT WINAPI AsOnWindows(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT flags, UINT limit, PDWORD_PTR result) {
    if (w == passwordBox && m == WM_GETTEXT) {
        if (wp > 0) reinterpret_cast<wchar_t*>(lp)[0] = L'\0';
        if (result) *result = 0;
        return 1;
    }
    if (w == passwordBox && m == WM_SETTEXT && passwordKeeps != PasswordKeeps::All) {
        if (passwordKeeps == PasswordKeeps::Nothing) {
            if (result) *result = FALSE;
            return 1;
        }
        const std::wstring cut = std::wstring(reinterpret_cast<const wchar_t*>(lp)).substr(0, 3);
        return SendMessageTimeoutW(w, m, wp, reinterpret_cast<LPARAM>(cut.c_str()), flags, limit, result);
    }
    return SendMessageTimeoutW(w, m, wp, lp, flags, limit, result);
}

// Set by its length, the one thing Windows reads back: done only when the box holds all of it.
TEST_F(Controls, APasswordBoxIsSetThoughItCannotBeReadBack) {
    using Kind = qvlist::ControlAction::Kind;
    using Result = qvlist::ActionOutcome::Result;
    passwordBox = helper->Control(110);
    const struct {
        PasswordKeeps keeps;
        Result result;
        const wchar_t* holds;
    } cases[] = {
        {PasswordKeeps::All, Result::Done, L"hunter2"},
        {PasswordKeeps::FirstThree, Result::Failed, L"hun"},
        {PasswordKeeps::Nothing, Result::Failed, L"secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.keeps));
        PutText(passwordBox, L"secret");
        passwordKeeps = c.keeps;
        {
            PlatformSending asOnWindows(&AsOnWindows);
            const qvlist::ActionOutcome o =
                qvlist::ActOnControls({passwordBox}, {Kind::SetText, L"hunter2"}, Deadline::After(5000)).front();
            EXPECT_EQ(o.result, c.result) << o.Reason();
            if (c.result == Result::Failed) {
                EXPECT_EQ(o.Reason(), "the control holds other text afterwards");
            }
        }
        EXPECT_EQ(PlatformText(passwordBox), c.holds);
    }
    passwordKeeps = PasswordKeeps::All;
    PutText(passwordBox, L"secret");
}

TEST_F(Controls, ActionsOnAHungThreadsControlsCostTheTimeoutOnce) {
    using Kind = qvlist::ControlAction::Kind;
    const HWND a = helper->Control(201), b = helper->Control(203);
    const double start = NowMs();
    const auto set = qvlist::ActOnControls({a, b}, {Kind::SetText, L"never"}, Deadline::After(1000));
    const double took = NowMs() - start;
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].result, qvlist::ActionOutcome::Result::TimedOut);
    EXPECT_EQ(set[1].result, qvlist::ActionOutcome::Result::TimedOut);
    EXPECT_LT(took, 5000) << "a hang guard, not a speed test";
    // Posting waits on nobody.
    EXPECT_EQ(qvlist::ActOnControls({helper->Control(202)}, {Kind::Click, {}}, Deadline::After(1000)).front().result,
              qvlist::ActionOutcome::Result::Done);
}

TEST_F(Controls, AGoneControlFails) {
    const HWND own = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(own);
    using Kind = qvlist::ControlAction::Kind;
    for (const Kind kind : {Kind::Click, Kind::SetText, Kind::Send}) {
        const qvlist::ActionOutcome o = qvlist::ActOnControls({own}, {kind, L"x"}, Deadline::After(1000)).front();
        EXPECT_EQ(o.result, qvlist::ActionOutcome::Result::Failed);
        EXPECT_EQ(o.why.kind, WindowRefusal::Kind::Gone);
    }
}

// Windows holds at most 10,000 posted messages for a thread, refusing more
// with ERROR_NOT_ENOUGH_QUOTA; the platform under test may hold more. So
// these stand in for PostMessageW as a full queue does.
namespace queue {

constexpr std::size_t kHolds = 10000;
std::atomic<std::size_t> posted{0}, taken{0};
std::size_t refused = 0;
std::wstring typed;  // by the target's thread, read once it has taken all

// A window of another thread that keeps what is typed, cheaply however long
// (an edit box takes ever longer for each character of a long line). Its
// thread takes nothing until the queue is full.
class Target {
public:
    Target() {
        thread_ = std::thread([this] { Run(); });
        while (!window_.load()) Sleep(1);
    }
    ~Target() {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    HWND Window() const { return window_; }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
        if (message == WM_CHAR) {
            typed += static_cast<wchar_t>(wp);
            ++taken;
            return 0;
        }
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcW(w, message, wp, lp);
    }
    void Run() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = L"QvTypingTarget";
        RegisterClassW(&wc);
        const HWND w = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        window_ = w;
        const double end = NowMs() + 20000;
        while (posted < kHolds && NowMs() < end) Sleep(1);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        DestroyWindow(w);
    }
    std::atomic<HWND> window_{nullptr};
    std::thread thread_;
};

BOOL WINAPI PostWhileRoom(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    if (posted - taken >= kHolds) {
        ++refused;
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return FALSE;
    }
    if (!PostMessageW(w, message, wp, lp)) return FALSE;
    ++posted;
    return TRUE;
}

// A program that takes nothing from its full queue.
BOOL WINAPI PostIntoStuckQueue(HWND, UINT, WPARAM, LPARAM) {
    if (posted >= kHolds) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return FALSE;
    }
    ++posted;
    return TRUE;
}

}  // namespace queue

TEST_F(Controls, ALongTextWaitsForRoomInTheQueueAndArrivesWhole) {
    queue::posted = queue::taken = queue::refused = 0;
    queue::typed.clear();
    queue::Target target;
    std::wstring text;
    for (std::size_t i = 0; i < 50000; ++i) text += static_cast<wchar_t>(L'a' + i % 26);
    const qvlist::ActionOutcome o = qvlist::PostTypedText(target.Window(), text, Deadline::After(20000), queue::PostWhileRoom);
    EXPECT_EQ(o.result, qvlist::ActionOutcome::Result::Done) << o.Reason();
    EXPECT_GT(queue::refused, 0u) << "the queue was full on the way";
    const double end = NowMs() + 20000;
    while (queue::taken < queue::posted && NowMs() < end) Sleep(10);
    ASSERT_EQ(queue::taken.load(), text.size()) << "every character taken";
    EXPECT_TRUE(queue::typed == text) << "in order";
}

TEST_F(Controls, ALongTextTheProgramDoesNotTakeEndsAtTheDeadlineSayingHowFarItGot) {
    queue::posted = 0;
    const std::wstring text = std::wstring(queue::kHolds - 1, L'a') + L"\U0001F600" + std::wstring(5000, L'b');
    const double start = NowMs();
    const qvlist::ActionOutcome o =
        qvlist::PostTypedText(helper->Control(101), text, Deadline::After(500), queue::PostIntoStuckQueue);
    EXPECT_EQ(o.result, qvlist::ActionOutcome::Result::TimedOut);
    EXPECT_GE(NowMs() - start, 500.0) << "it waited for room until the deadline";
    EXPECT_EQ(o.Reason(), "typed 9999 of 15000 characters") << "half a pair is no character typed";
}

}  // namespace
