// What the main form does beyond its stored layout: it grows with its window,
// hides the check box's caption at every scale, names its controls for screen
// readers, shows the wait cursor while it works and refreshes on F5.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "AccessibleView.h"
#include "Anchors.h"
#include "Application.h"
#include "FailingAllocator.h"
#include "MainFormFixture.h"
#include "PointerInput.h"
#include "TestWindows.h"
#include "Unit1.h"

namespace {

using test::MainForm;

int Scaled(int layoutPixels) { return MulDiv(layoutPixels, test::ScreenDpi(), 96); }

SIZE ClientSize(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

LRESULT VisualLines(HWND memo) { return SendMessageA(memo, EM_GETLINECOUNT, 0, 0); }

TEST(Anchors, PlacesFollowTheAnchoredEdges) {
    using namespace vcl;
    // 100 x 50 at (10, 20) in a client area of 200 x 100, grown by 60 x 40.
    const RECT designed = {10, 20, 110, 70};
    const SIZE client = {200, 100}, grown = {260, 140};
    const int minStretch = 30;
    const struct {
        const char* label;
        TAnchors anchors;
        RECT place;
        SIZE smallest;
    } cases[] = {
        {"left and top: stays", akLeft | akTop, {10, 20, 110, 70}, {110, 70}},
        {"right and bottom: moves", akRight | akBottom, {70, 60, 170, 110}, {190, 80}},
        {"all four: stretches", akLeft | akTop | akRight | akBottom, {10, 20, 170, 110}, {130, 80}},
        {"none: keeps to the middle", 0, {40, 40, 140, 90}, {180, 60}},
    };
    for (const auto& c : cases) {
        const RECT place = AnchoredPlace(c.anchors, designed, client, grown);
        EXPECT_TRUE(EqualRect(&place, &c.place)) << c.label << ": " << place.left << "," << place.top << ","
                                                 << place.right << "," << place.bottom;
        const RECT same = AnchoredPlace(c.anchors, designed, client, client);
        EXPECT_TRUE(EqualRect(&same, &designed)) << c.label << ": moved at the designed size";
        const SIZE smallest = SmallestClient(c.anchors, designed, client, minStretch);
        EXPECT_EQ(smallest.cx, c.smallest.cx) << c.label;
        EXPECT_EQ(smallest.cy, c.smallest.cy) << c.label;
    }
}

TEST_F(MainForm, TheMemoFollowsTheWindowAndTheRowStays) {
    test::TestWindow wide(test::UniqueName("QvWide"), std::string(79, 'W'));
    Click();
    HWND window = form->Handle();
    const std::vector<vcl::TControl*> row = {form->Button1, form->Label1, form->CheckBox1};
    std::vector<RECT> rowPlaces;
    for (vcl::TControl* c : row) rowPlaces.push_back(test::ClientRectOf(c->Handle()));
    const RECT memo = test::ClientRectOf(form->Memo1->Handle());
    const SIZE client = ClientSize(window);
    const LRESULT lines = VisualLines(form->Memo1->Handle());

    auto expectRowInPlace = [&](const char* when) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const RECT now = test::ClientRectOf(row[i]->Handle());
            EXPECT_TRUE(EqualRect(&now, &rowPlaces[i])) << row[i]->Name << " moved " << when;
        }
    };
    auto expectMemoFills = [&](const char* when) {
        const RECT now = test::ClientRectOf(form->Memo1->Handle());
        const SIZE size = ClientSize(window);
        EXPECT_EQ(now.left, memo.left) << when;
        EXPECT_EQ(now.top, memo.top) << when;
        EXPECT_EQ(size.cx - now.right, client.cx - memo.right) << when << ": right margin";
        EXPECT_EQ(size.cy - now.bottom, client.cy - memo.bottom) << when << ": bottom margin";
    };

    RECT outer;
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + Scaled(300), outer.bottom - outer.top + Scaled(200),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    expectMemoFills("enlarged");
    expectRowInPlace("enlarged");
    EXPECT_LT(VisualLines(form->Memo1->Handle()), lines) << "the wider memo did not re-wrap";

    form->Show(SW_MAXIMIZE);
    EXPECT_GT(ClientSize(window).cx, client.cx + Scaled(300));
    expectMemoFills("maximised");
    expectRowInPlace("maximised");

    form->Show(SW_MINIMIZE);
    form->Show(SW_RESTORE);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT back = test::ClientRectOf(form->Memo1->Handle());
    EXPECT_TRUE(EqualRect(&back, &memo)) << "the memo is not back at its stored place";
    expectRowInPlace("back at the stored size");
    EXPECT_EQ(VisualLines(form->Memo1->Handle()), lines);
}

// The window cannot be made so small that the memo or the row is lost: the
// platform keeps a resized window at its minimum tracking size.
TEST_F(MainForm, TheWindowKeepsTheMemoAndTheRowWhenMadeSmall) {
    HWND window = form->Handle();
    MINMAXINFO info = {};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_LT(info.ptMinTrackSize.y, outer.bottom - outer.top) << "the window cannot be made lower at all";

    SetWindowPos(window, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, info.ptMinTrackSize.x);
    EXPECT_EQ(outer.bottom - outer.top, info.ptMinTrackSize.y);
    const SIZE client = ClientSize(window);
    const RECT memo = test::ClientRectOf(form->Memo1->Handle());
    EXPECT_GE(memo.bottom - memo.top, Scaled(64)) << "the memo all but vanished";
    EXPECT_LE(memo.bottom, client.cy);
    EXPECT_GT(memo.right - memo.left, Scaled(200));
    for (vcl::TControl* c : std::vector<vcl::TControl*>{form->Button1, form->Label1, form->CheckBox1}) {
        const RECT r = test::ClientRectOf(c->Handle());
        EXPECT_LE(r.right, client.cx) << c->Name << " is cut by the window's edge";
    }
}

// The box's pixels as shown, column by column: true where a column holds
// anything but the background.
std::vector<bool> DrawnColumns(HWND control) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const SIZE size = ClientSize(control);
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    std::vector<bool> drawn(static_cast<std::size_t>(size.cx), false);
    HDC dc = GetDC(control);
    for (int x = 0; x < size.cx; ++x)
        for (int y = 0; y < size.cy && !drawn[static_cast<std::size_t>(x)]; ++y)
            drawn[static_cast<std::size_t>(x)] = GetPixel(dc, x, y) != background;
    ReleaseDC(control, dc);
    return drawn;
}

// At every DPI the suite runs at (96 here, 120, 144 and 192 in prefixes of
// their own): the box and nothing right of it.
TEST_F(MainForm, TheCheckBoxShowsItsBoxAndNoCaption) {
    form->Show();
    const int box = MulDiv(12, test::ScreenDpi(), 96) + 1;  // the platform's box, 13 pixels at 96 DPI
    for (bool checked : {false, true}) {
        form->CheckBox1->SetChecked(checked);
        const std::vector<bool> drawn = DrawnColumns(form->CheckBox1->Handle());
        ASSERT_GT(drawn.size(), static_cast<std::size_t>(box));
        EXPECT_TRUE(drawn[0] && drawn[static_cast<std::size_t>(box) - 1]) << "no box";
        for (std::size_t x = static_cast<std::size_t>(box); x < drawn.size(); ++x)
            EXPECT_FALSE(drawn[x]) << "caption pixels in column " << x << (checked ? ", checked" : "");
    }
    char text[32] = {};
    GetWindowTextA(form->CheckBox1->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "CheckBox1") << "the window text stays as the layout says";

    // Wide enough, a check box shows its caption: the columns above do see text.
    TForm1 wide;
    wide.LoadLayout(test::LayoutWith("    Left = 8\n    Top = 40\n    Width = 120", "    Left = 264\n    Top = 8\n    Width = 17"));
    wide.Show();
    const std::vector<bool> drawn = DrawnColumns(wide.CheckBox1->Handle());
    EXPECT_NE(std::find(drawn.begin() + box, drawn.end(), true), drawn.end()) << "a caption that fits is not shown";
}

TEST_F(MainForm, ScreenReadersHearTheNamesUsersRead) {
    CoInitialize(nullptr);
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click ? "after a click re-made the memo" : "at start-up");
        const struct {
            vcl::TControl* control;
            const char* name;
        } cases[] = {
            {form->CheckBox1, "Display empty titles"},
            {form->Memo1, "Window list"},
            {form->Button1, "Get Window List"},
        };
        for (const auto& c : cases) {
            HWND window = c.control->Handle();
            const test::Accessible read(window);
            ASSERT_NE(read.object, nullptr) << c.control->Name;
            EXPECT_EQ(read.Name(), c.name) << c.control->Name;
            IAccessible* platform = nullptr;
            ASSERT_EQ(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&platform)),
                      S_OK);
            VARIANT role;
            VariantInit(&role);
            platform->get_accRole(test::Accessible::Self(), &role);
            platform->Release();
            EXPECT_EQ(read.Role(), role.lVal) << c.control->Name << ": the role is no longer the platform's";
        }
        Click();
    }
    char text[32] = {};
    GetWindowTextA(form->CheckBox1->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "CheckBox1");
    CoUninitialize();
}

// The name comes from the layout, not from tying the label to the box: a
// click on the label still toggles nothing. Real mouse input, so the window
// system decides who gets the click.
bool buttonUpSeen = false;

LRESULT CALLBACK SeeButtonUp(int code, WPARAM message, LPARAM lp) {
    if (code == HC_ACTION && message == WM_LBUTTONUP) buttonUpSeen = true;
    return CallNextHookEx(nullptr, code, message, lp);
}

// The click, handled by this thread: its button's release taken from the
// queue. One the platform dropped is sent again (it happens under load);
// false when none of three arrived.
bool ClickAt(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    const POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const std::unique_ptr<std::remove_pointer_t<HHOOK>, decltype(&UnhookWindowsHookEx)> hook(
        SetWindowsHookExA(WH_MOUSE, SeeButtonUp, nullptr, GetCurrentThreadId()), UnhookWindowsHookEx);
    if (!hook) return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        buttonUpSeen = false;
        test::LeftClick(middle);
        if (test::PumpUntil([] { return buttonUpSeen; }, 5000)) {
            // What the click led to, posted on, handled too.
            vcl::Application.ProcessMessages();
            return true;
        }
    }
    return false;
}

TEST_F(MainForm, ClickingTheLabelDoesNotToggleTheBox) {
    form->Show();
    SetForegroundWindow(form->Handle());
    ASSERT_TRUE(ClickAt(form->Label1->Handle())) << "no click on the label arrived";
    EXPECT_FALSE(form->CheckBox1->Checked()) << "the label toggled the box";
    ASSERT_TRUE(ClickAt(form->CheckBox1->Handle())) << "no click on the box arrived";
    EXPECT_TRUE(form->CheckBox1->Checked()) << "the mouse clicks reach no window: the test sees nothing";
}

// Seen from inside the report: the report asks the title of a window of this
// process by a message to it.
HCURSOR cursorDuringReport = nullptr;
LRESULT CALLBACK RecordCursor(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_GETTEXT) cursorDuringReport = GetCursor();
    return DefWindowProcA(window, message, wp, lp);
}

TEST_F(MainForm, TheCursorWaitsWhileAClickRunsAndComesBack) {
    test::TestWindow watcher(test::UniqueName("QvCursor"), "cursor watcher", test::WindowState::Hidden, RecordCursor);
    const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    const HCURSOR wait = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT));
    SetCursor(arrow);
    Click();
    EXPECT_EQ(cursorDuringReport, wait);
    EXPECT_EQ(GetCursor(), arrow);

    // A click that fails after the report, while its lines go to the memo.
    int allocations;
    {
        test::AllocationCounter counter;
        Click();
        allocations = counter.Count();
    }
    cursorDuringReport = nullptr;
    {
        test::AllocationFailure failure(allocations - 1);
        Click();
        ASSERT_TRUE(failure.Fired());
    }
    EXPECT_EQ(errors, std::vector<std::string>{"Out of memory."});
    errors.clear();
    EXPECT_EQ(cursorDuringReport, wait);
    EXPECT_EQ(GetCursor(), arrow) << "the wait cursor stayed after a failed click";
}

// Pressed as a user presses it: the key goes through the message loop.
void PressF5(HWND focus, bool repeat = false) {
    PostMessageA(focus, WM_KEYDOWN, VK_F5, repeat ? (1 | (1 << 30)) : 1);
    PostMessageA(focus, WM_KEYUP, VK_F5, 1 | (3u << 30));
    vcl::Application.ProcessMessages();
}

TEST_F(MainForm, F5AnywhereInTheWindowDoesWhatAClickDoes) {
    test::TestWindow titled(test::UniqueName("QvF5"), "refreshed by F5");
    form->Show();
    SetForegroundWindow(form->Handle());
    for (vcl::TControl* focus : std::vector<vcl::TControl*>{form->Memo1, form->CheckBox1, form->Button1}) {
        SCOPED_TRACE("focus in " + focus->Name);
        form->Memo1->SetText("typed");
        SetFocus(focus->Handle());
        PressF5(focus->Handle());
        EXPECT_EQ(MemoText(), test::Joined(test::Report(false)));
        EXPECT_EQ(MemoStyle() & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
        EXPECT_EQ(GetFocus(), focus->Handle()) << "F5 moved the focus";
    }
    EXPECT_FALSE(form->CheckBox1->Checked());

    // A held key queues repeats behind a long report: they click no more.
    form->Memo1->SetText("typed");
    PressF5(form->Memo1->Handle(), true);
    EXPECT_EQ(MemoText(), "typed");
}

}  // namespace
