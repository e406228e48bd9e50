/*
 * Tests the main form through the MainForm fixture. They cover its window class, caption, icon,
 * start-up banner and memo styles, its placement scaled from 96-per-inch layout pixels to the
 * screen's DPI, and its tab order. Click-driven tests check that the report of windows appears in
 * the memo with both scroll bars. They also check that typed text is replaced and that an
 * unchanged click keeps the same memo window. Allocation failures injected at several points of a
 * click must show "Out of memory." and leave the form usable. The last two tests load altered
 * layouts built with LayoutWith. They expect EFormError naming the line and the culprit, and no
 * half-built form left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "FailingAllocator.h"
#include "MainFormFixture.h"
#include "TestWindows.h"
#include "Unit1.h"
#include "Version.h"

namespace {

// The memo's text uses CRLF line ends. QUORVANE_NOTICE is joined in by adjacent string literal
// concatenation.
const char* const kBanner = "\r\nQuorvane\r\n  " QUORVANE_NOTICE "\r\n\r\n";

using test::Joined;
using test::LayoutWith;
using test::MainForm;
using test::ScreenDpi;

TEST_F(MainForm, StartsWithBannerNoScrollBarsAndBoxUnchecked) {
    // A name of 32 characters or more is truncated and fails the comparison rather than
    // overflowing.
    char cls[32] = {}, caption[32] = {};
    GetClassNameA(form->Handle(), cls, sizeof cls);
    GetWindowTextA(form->Handle(), caption, sizeof caption);
    EXPECT_STREQ(cls, "TForm1");
    EXPECT_STREQ(caption, "QuorVane");
    // The exe's own icon, which this test program carries too.
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    ASSERT_TRUE(icon);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(form->Handle(), GCLP_HICON)), icon);
    EXPECT_EQ(MemoText(), kBanner);
    // Before any click the memo has no scroll bars; the click-driven tests expect both afterwards.
    EXPECT_EQ(MemoStyle() & (WS_HSCROLL | WS_VSCROLL), 0);
    EXPECT_EQ(MemoStyle() & ES_AUTOHSCROLL, 0) << "word wrap must be on";
    EXPECT_NE(MemoStyle() & ES_WANTRETURN, 0);
    // The memo stays editable; the typed-text test relies on it accepting WM_CHAR.
    EXPECT_EQ(GetWindowLongA(form->Memo1->Handle(), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_EQ(form->Label1->Caption, "Display empty titles");
}

// Layout pixels are at 96 per inch and scale with the screen (the suite also
// runs in a prefix at 144 DPI, where QUORVANE_EXPECT_DPI says so).
TEST_F(MainForm, LayoutAtTheScreensDpi) {
    const int dpi = ScreenDpi();
    // MulDiv rounds to nearest. At 144 DPI, s(169) is 169 × 144 / 96 = 253.5, which rounds to 254.
    const auto s = [dpi](int v) { return MulDiv(v, dpi, 96); };

    RECT outer;
    GetWindowRect(form->Handle(), &outer);
    // These are outer window coordinates, frame included, so the layout's Left, Top, Width and
    // Height describe the whole window.
    EXPECT_EQ(outer.left, s(169));
    EXPECT_EQ(outer.top, s(36));
    EXPECT_EQ(outer.right - outer.left, s(306));
    EXPECT_EQ(outer.bottom - outer.top, s(414));

    struct Place {
        const char* name;
        HWND window;
        int left, top, width, height;
    } places[] = {
        {"Memo1", form->Memo1->Handle(), 8, 32, 281, 345},
        {"Button1", form->Button1->Handle(), 8, 8, 145, 17},
        {"CheckBox1", form->CheckBox1->Handle(), 264, 8, 17, 17},
    };
    for (const Place& p : places) {
        const RECT r = test::ClientRectOf(p.window);
        EXPECT_EQ(r.left, s(p.left)) << p.name;
        EXPECT_EQ(r.top, s(p.top)) << p.name;
        EXPECT_EQ(r.right - r.left, s(p.width)) << p.name;
        EXPECT_EQ(r.bottom - r.top, s(p.height)) << p.name;
    }

    // The label keeps its place and fits its caption in the font it really got.
    const RECT label = test::ClientRectOf(form->Label1->Handle());
    // Only the label's position comes from the layout; its width is checked against the measured
    // caption below.
    EXPECT_EQ(label.left, s(168));
    EXPECT_EQ(label.top, s(8));
    HDC dc = GetDC(form->Label1->Handle());
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(form->Label1->Handle(), WM_GETFONT, 0, 0)));
    SIZE text;
    // 20 is the length of the caption string passed.
    GetTextExtentPoint32A(dc, "Display empty titles", 20, &text);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    ReleaseDC(form->Label1->Handle(), dc);
    // The label is exactly as wide as its caption drawn in the font actually selected, not as the
    // layout planned.
    EXPECT_EQ(label.right - label.left, text.cx);
    EXPECT_STREQ(face, "MS Sans Serif");
    if (dpi == 96) {
        EXPECT_EQ(text.cx, 89) << "the caption is as wide as the layout planned";
    }
    // MS Sans Serif is a bitmap face: above 144 DPI it has no size as large
    // as the layout's and gives its largest.
    if (dpi <= 144) {
        // At 144 DPI this is 13 × 144 / 96 = 19.5, which rounds to 20.
        EXPECT_EQ(metrics.tmHeight, MulDiv(13, dpi, 96)) << "the form's font is 13 pixels high at 96 DPI";
    } else {
        EXPECT_GE(metrics.tmHeight, MulDiv(13, 144, 96));
    }
    const RECT box = test::ClientRectOf(form->CheckBox1->Handle());
    // Strict comparisons leave at least one pixel between neighbours in the row.
    EXPECT_LT(label.right, box.left) << "the label runs under the check box";
    const RECT button = test::ClientRectOf(form->Button1->Handle());
    EXPECT_LT(button.right, label.left) << "the button runs under the label";
}

TEST_F(MainForm, TabGoesMemoButtonCheckBox) {
    HWND memo = form->Memo1->Handle();
    // The third check wraps from the last tab stop back to the memo.
    EXPECT_EQ(GetNextDlgTabItem(form->Handle(), memo, FALSE), form->Button1->Handle());
    EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->Button1->Handle(), FALSE), form->CheckBox1->Handle());
    EXPECT_EQ(GetNextDlgTabItem(form->Handle(), form->CheckBox1->Handle(), FALSE), memo);
}

TEST_F(MainForm, ClickShowsExactlyTheReportWithBothScrollBars) {
    test::TestWindow titled(test::UniqueName("QvForm"), "QvForm window");
    test::TestWindow untitled(test::UniqueName("QvFormEmpty"), "");
    for (bool showUntitled : {false, true}) {
        SCOPED_TRACE(showUntitled ? "untitled shown" : "untitled hidden");
        // The box decides whether untitled windows appear; Report(showUntitled) builds the
        // expected lines for each setting.
        form->CheckBox1->SetChecked(showUntitled);
        Click();
        EXPECT_EQ(MemoText(), Joined(test::Report(showUntitled)));
        EXPECT_EQ(MemoStyle() & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
        EXPECT_EQ(MemoStyle() & ES_AUTOHSCROLL, 0) << "word wrap must stay on";
        // The click may give the memo a new window, which must be visible as well.
        EXPECT_NE(MemoStyle() & WS_VISIBLE, 0) << "the memo's new window is not shown";
    }
}

TEST_F(MainForm, TypedTextIsGoneAfterTheNextClick) {
    Click();
    const std::string report = MemoText();
    // Puts the caret at the start; the '\r' sent as WM_CHAR becomes a line break because the memo
    // has ES_WANTRETURN.
    SendMessageA(form->Memo1->Handle(), EM_SETSEL, 0, 0);
    for (char c : std::string("typed by hand\r")) SendMessageA(form->Memo1->Handle(), WM_CHAR, c, 0);
    ASSERT_NE(MemoText().find("typed by hand"), std::string::npos);
    Click();
    EXPECT_EQ(MemoText(), report);
}

TEST_F(MainForm, TogglingTheBoxAloneChangesNothing) {
    for (int click = 0; click < 2; ++click) {
        const std::string before = MemoText();
        // Each BM_CLICK toggles the box, so two clicks return it to unchecked without touching the
        // memo.
        SendMessageA(form->CheckBox1->Handle(), BM_CLICK, 0, 0);
        EXPECT_TRUE(form->CheckBox1->Checked());
        SendMessageA(form->CheckBox1->Handle(), BM_CLICK, 0, 0);
        EXPECT_FALSE(form->CheckBox1->Checked());
        EXPECT_EQ(MemoText(), before) << (click ? "after a click" : "before any click");
        // The second pass repeats the toggling after a report is already shown.
        Click();
    }
}

TEST_F(MainForm, SecondClickSameTextSameMemoWindow) {
    Click();
    const std::string first = MemoText();
    HWND memo = form->Memo1->Handle();
    Click();
    EXPECT_EQ(MemoText(), first);
    // The first click already added the scroll bars, so the second has no style change that would
    // need a new window.
    EXPECT_EQ(form->Memo1->Handle(), memo) << "the memo was re-created although its scroll bars stayed";
}

// Focus comes back to the memo on reactivation, also after the click gave
// the memo a new window.
TEST_F(MainForm, FocusReturnsToTheMemoAfterItsWindowChanged) {
    form->Show();
    SetForegroundWindow(form->Handle());
    Click();
    // Clears focus and then simulates activation; the form must find the memo's current window,
    // not a stale one.
    SetFocus(nullptr);
    SendMessageA(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), form->Memo1->Handle());
}

TEST_F(MainForm, LongLineWrapsAndTheReportScrolls) {
    const std::string title(79, 'W');
    test::TestWindow wide(test::UniqueName("QvWide"), title);
    std::vector<std::unique_ptr<test::TestWindow>> many;
    // Sixty extra windows make the report taller than the memo, so the vertical bar has somewhere
    // to scroll.
    for (int i = 0; i < 60; ++i) many.push_back(std::make_unique<test::TestWindow>(test::UniqueName("QvMany"), "many"));
    Click();
    HWND memo = form->Memo1->Handle();
    const std::string text = MemoText();
    // The number of logical lines is the number of newlines plus one. EM_GETLINECOUNT counts
    // wrapped visual lines, so a larger count proves wrapping.
    const auto logical = static_cast<LRESULT>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_GT(SendMessageA(memo, EM_GETLINECOUNT, 0, 0), logical) << "no line wrapped";
    SendMessageA(memo, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_GT(SendMessageA(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the vertical bar does not scroll";
}

// Memory running out anywhere in a click: in the report, or while the memo's
// text is built.
TEST_F(MainForm, FailureInAClickIsShownAndTheProgramGoesOn) {
    // Each failing click below follows a completed click, so the counted click is made after one
    // too and takes the same path.
    Click();
    int allocations;
    {
        test::AllocationCounter counter;
        Click();
        allocations = counter.Count();
    }
    // For example, with 30 allocations the failure points are 0, 1, 10, 20 and 29.
    ASSERT_GT(allocations, 4);
    for (int skip : {0, 1, allocations / 3, 2 * allocations / 3, allocations - 1}) {
        SCOPED_TRACE("allocations before the failure: " + std::to_string(skip) + " of " +
                     std::to_string(allocations));
        {
            test::AllocationFailure failure(skip);
            Click();
            // Fired proves that an allocation really failed inside the click, so the checks below
            // test the failure path.
            ASSERT_TRUE(failure.Fired());
        }
        ASSERT_EQ(errors, std::vector<std::string>{"Out of memory."});
        errors.clear();
        // Whichever allocation fails, the memo ends up empty.
        EXPECT_EQ(MemoText(), "") << "the memo shows what the handler did before the failure: cleared";
        Click();
        // The very next click must work fully, so no state is left broken.
        EXPECT_EQ(MemoText(), Joined(test::Report(false)));
    }
}

TEST(Layout, BadLayoutsAreRefusedNamingTheLine) {
    // The layout the cases alter; the line numbers of the marker lines are counted in it.
    const std::string good = LayoutWith("", "\x01");
    auto lineOf = [&](const std::string& what) {
        const auto at = good.find(what);
        // The line number is the count of '\n' before the match, plus one.
        return static_cast<int>(std::count(good.begin(), good.begin() + static_cast<long>(at), '\n')) + 1;
    };
    const int caption = lineOf("    Caption = 'Get Window List'");
    const int onClick = lineOf("    OnClick = Button1Click");
    const int memo = lineOf("  object Memo1: TMemo");
    const int checkBox = lineOf("  object CheckBox1: TCheckBox");
    const std::string anchorLine = "    Anchors = [akLeft, akTop, akRight, akBottom]";
    const int anchors = lineOf(anchorLine);
    const int shortCut = lineOf("    ShortCut = 116");
    const int root = 1;
    // Each case swaps one marker line for its replacement, so the error must name the marker's
    // line. For example, "text where a number belongs" puts TabOrder on the Caption line.
    const struct {
        const char* label;
        std::string marker, replacement;
        int line;
        const char* words;
    } cases[] = {
        {"unknown class", "  object Memo1: TMemo", "  object Memo1: TRichEdit", memo, "TRichEdit"},
        {"unknown property", "    Caption = 'Get Window List'", "    Colour = 'x'", caption, "Colour"},
        {"unknown field", "  object Memo1: TMemo", "  object Memo9: TMemo", memo, "Memo9"},
        {"field of another type", "  object CheckBox1: TCheckBox", "  object CheckBox1: TButton", checkBox,
         "CheckBox1"},
        {"unknown handler", "    OnClick = Button1Click", "    OnClick = Button2Click", onClick, "Button2Click"},
        {"unknown event", "    OnClick = Button1Click", "    OnHover = Button1Click", onClick, "OnHover"},
        {"number where text belongs", "    Caption = 'Get Window List'", "    Caption = 12", caption, "Caption"},
        {"text where a number belongs", "    Caption = 'Get Window List'", "    TabOrder = 'one'", caption, "TabOrder"},
        {"unknown value", "    OnClick = Button1Click", "    Alignment = taMiddle", onClick, "Alignment"},
        {"malformed line", "    Caption = 'Get Window List'", "    Caption 'Get Window List'", caption, "="},
        {"unterminated string", "    Caption = 'Get Window List'", "    Caption = 'Get Window List", caption, "string"},
        {"form of another class", "object Form1: TForm1", "object Form1: TForm2", root, "TForm2"},
        {"unknown anchor", anchorLine, "    Anchors = [akLeft, akMiddle]", anchors, "akMiddle"},
        {"anchor without its prefix", anchorLine, "    Anchors = [akLeft, Top]", anchors, "Top"},
        {"anchors not a set", anchorLine, "    Anchors = akLeft", anchors, "Anchors"},
        {"anchors without a comma", anchorLine, "    Anchors = [akLeft akTop]", anchors, "','"},
        {"short cut with a modifier", "    ShortCut = 116", "    ShortCut = 16500", shortCut, "ShortCut"},
        {"short cut of no key", "    ShortCut = 116", "    ShortCut = 0", shortCut, "ShortCut"},
        {"accessible name not text", "    AccessibleName = 'Window list'", "    AccessibleName = WindowList",
         lineOf("    AccessibleName = 'Window list'"), "AccessibleName"},
    };
    for (const auto& c : cases) {
        TForm1 form;
        try {
            form.LoadLayout(LayoutWith(c.replacement, c.marker));
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const vcl::EFormError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.label << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos)
                << c.label << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << c.label << ": " << e.what();
        }
        // A refused layout must leave the form with no window, no controls and all four component
        // fields null.
        EXPECT_EQ(form.Handle(), nullptr) << c.label << ": a half-built form was left";
        EXPECT_TRUE(form.Controls().empty()) << c.label;
        EXPECT_TRUE(!form.Memo1 && !form.Button1 && !form.CheckBox1 && !form.Label1) << c.label << ": a field points at a component that is gone";
    }
}

TEST(Layout, MissingComponentIsRefused) {
    std::string text = LayoutWith("", "\x01");
    const auto begin = text.find("  object CheckBox1: TCheckBox");
    // Adding 6 takes in "  end" and its newline, so the whole CheckBox1 object is removed from its
    // header to its closing line.
    const auto end = text.find("  end", begin) + 6;
    text.erase(begin, end - begin);
    TForm1 form;
    try {
        form.LoadLayout(text);
        ADD_FAILURE() << "accepted";
    } catch (const vcl::EFormError& e) {
        EXPECT_NE(std::string(e.what()).find("CheckBox1"), std::string::npos) << e.what();
    }
    // Even when a component is missing, no window may be left.
    EXPECT_EQ(form.Handle(), nullptr);
}

}  // namespace
