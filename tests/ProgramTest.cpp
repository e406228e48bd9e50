// The real QuorVane.exe, started and driven from outside as a user's tool
// would: through the window system only.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "AccessibleView.h"
#include "ChildProcess.h"
#include "ContextMenu.h"
#include "ProgramWindow.h"
#include "StringList.h"
#include "TestWindows.h"
#include "Version.h"

namespace {

std::string ProgramPath() { return drive::ExeBesideThis("..\\QuorVane.exe"); }

TEST(Program, BannerThenReportThenCloses) {
    const std::string cls = test::UniqueName("QvOutside");
    test::TestWindow titled(cls, "seen from outside"), untitled(cls, "");

    drive::ChildProcess program("\"" + ProgramPath() + "\"");
    const HWND form = drive::WaitForWindow(program.Id(), "TForm1", 30000);
    EXPECT_EQ(FindWindowA("TForm1", "QuorVane"), form);
    drive::MainWindow w = drive::FindControls(form);

    // The start state.
    EXPECT_EQ(test::Lines(drive::WindowText(w.memo)),
              (std::vector<std::string>{"", "Quorvane", "  " QUORVANE_NOTICE, ""}));
    // Which version runs, with a dirty build's mark where there is one.
    EXPECT_NE(test::Lines(drive::WindowText(w.memo)).at(2).find(" " QUORVANE_VERSION " "), std::string::npos);
    EXPECT_EQ(GetWindowLongA(w.memo, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
    EXPECT_EQ(drive::WindowText(w.button), "Get Window List");
    EXPECT_EQ(drive::WindowText(w.label), "Display empty titles");
    EXPECT_FALSE(drive::IsChecked(w.checkBox));
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    const RECT button = test::ClientRectOf(w.button);
    EXPECT_EQ(button.left, MulDiv(8, dpi, 96));
    EXPECT_EQ(button.right - button.left, MulDiv(145, dpi, 96));
    EXPECT_EQ(test::ClientRectOf(w.memo).top, MulDiv(32, dpi, 96));
    EXPECT_EQ(test::ClientRectOf(w.checkBox).left, MulDiv(264, dpi, 96));

    for (bool showUntitled : {false, true}) {
        SCOPED_TRACE(showUntitled ? "untitled shown" : "untitled hidden");
        if (drive::IsChecked(w.checkBox) != showUntitled) drive::Click(w.checkBox);
        drive::Click(w.button);
        w = drive::FindControls(form);
        const std::string text = drive::WindowText(w.memo);
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        const auto lines = test::Lines(text);
        EXPECT_EQ(test::Occurrences(lines, "QuorVane : TForm1"), 1);
        EXPECT_EQ(test::Occurrences(lines, "seen from outside : " + cls), 1);
        EXPECT_EQ(test::Occurrences(lines, " : " + cls), showUntitled ? 1 : 0);
        EXPECT_EQ(test::Occurrences(lines, "Quorvane"), 0) << "the banner is still there";
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_LE(vcl::CompareLocaleText(lines[i - 1], lines[i]), 0) << lines[i - 1] << " / " << lines[i];
        EXPECT_EQ(GetWindowLongA(w.memo, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
    }

    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(30000), 0u);
}

// The rest of what a user sees, on the real program.
TEST(Program, TypingTogglingRepeatingAndWrapping) {
    test::TestWindow wide(test::UniqueName("QvWide"), std::string(79, 'W'));
    drive::ChildProcess program("\"" + ProgramPath() + "\"");
    const HWND form = drive::WaitForWindow(program.Id(), "TForm1", 30000);
    drive::MainWindow w = drive::FindControls(form);
    drive::Click(w.button);
    w = drive::FindControls(form);
    const std::string report = drive::WindowText(w.memo);

    // Typed text, Enter included, goes with the next click. Posted, so the
    // keys pass the program's message loop as typed keys do.
    for (char c : std::string("typed\r")) {
        if (c == '\r') PostMessageA(w.memo, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageA(w.memo, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
    // Until every posted key is taken: the text holds the line break and has
    // stayed the same a while (Enter's key and its character come apart under load).
    const DWORD start = GetTickCount();
    std::string typed, seen = drive::WindowText(w.memo);
    while ((typed != seen || seen.find("typed\r\n") == std::string::npos) && GetTickCount() - start < 10000) {
        typed = seen;
        Sleep(150);
        seen = drive::WindowText(w.memo);
    }
    ASSERT_NE(typed.find("typed\r\n"), std::string::npos) << "the memo took no typing or no Enter";

    // Toggling the box alone changes nothing.
    drive::Click(w.checkBox);
    drive::Click(w.checkBox);
    EXPECT_EQ(drive::WindowText(w.memo), typed);

    // The next click gives the same report as the first.
    drive::Click(w.button);
    w = drive::FindControls(form);
    EXPECT_EQ(drive::WindowText(w.memo), report);

    // The 79-character line is wider than the memo and wraps.
    DWORD_PTR visualLines = 0;
    SendMessageTimeoutA(w.memo, EM_GETLINECOUNT, 0, 0, SMTO_ABORTIFHUNG, 10000, &visualLines);
    EXPECT_GT(visualLines, test::Lines(report).size() + 1) << "no line wrapped";

    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(30000), 0u);
}

// Beyond the stored layout, on the real program: F5 in the memo refreshes,
// the window grows with its memo, screen readers hear the names users read.
TEST(Program, F5RefreshesTheMemoGrowsAndReadersHearNames) {
    CoInitialize(nullptr);
    drive::ChildProcess program("\"" + ProgramPath() + "\"");
    const HWND form = drive::WaitForWindow(program.Id(), "TForm1", 30000);
    drive::MainWindow w = drive::FindControls(form);
    EXPECT_EQ(test::Accessible(w.checkBox).Name(), "Display empty titles");
    EXPECT_EQ(test::Accessible(w.memo).Name(), "Window list");
    EXPECT_EQ(drive::WindowText(w.checkBox), "CheckBox1");

    const std::string title = test::UniqueName("refreshed by F5");
    test::TestWindow titled(test::UniqueName("QvF5"), title);
    PostMessageA(w.memo, WM_KEYDOWN, VK_F5, 1);
    PostMessageA(w.memo, WM_KEYUP, VK_F5, 1 | (3u << 30));
    std::string text;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(50)) {
        // The first report gives the memo a new window: the old one may go
        // between finding it and asking it.
        try {
            text = drive::WindowText(drive::FindControls(form).memo);
        } catch (const std::exception&) {
            continue;
        }
        if (text.find(title) != std::string::npos) break;
    }
    EXPECT_NE(text.find(title), std::string::npos) << "F5 gave no report";
    w = drive::FindControls(form);
    EXPECT_EQ(test::Accessible(w.memo).Name(), "Window list") << "the re-made memo lost its name";

    const RECT memo = test::ClientRectOf(w.memo), button = test::ClientRectOf(w.button);
    RECT outer;
    GetWindowRect(form, &outer);
    SetWindowPos(form, nullptr, 0, 0, outer.right - outer.left + 120, outer.bottom - outer.top + 80,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT grown = test::ClientRectOf(w.memo), buttonNow = test::ClientRectOf(w.button);
    EXPECT_EQ(grown.right - grown.left, memo.right - memo.left + 120);
    EXPECT_EQ(grown.bottom - grown.top, memo.bottom - memo.top + 80);
    EXPECT_TRUE(EqualRect(&buttonNow, &button));

    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(30000), 0u);
    CoUninitialize();
}

// The memo's context menu on the real program, opened and answered from
// outside: a right-click on a line, then from the keyboard at the caret.
TEST(Program, ALinesMenuCopiesItsClassAndBringsItsWindowToFront) {
    const std::string cls = test::UniqueName("QvMenuOutside");
    test::TestWindow window(cls, "picked from outside", test::WindowState::Minimised);
    drive::ChildProcess program("\"" + ProgramPath() + "\"");
    const HWND form = drive::WaitForWindow(program.Id(), "TForm1", 30000);
    drive::Click(drive::FindControls(form).button);
    const drive::MainWindow w = drive::FindControls(form);
    const auto lines = test::Lines(drive::WindowText(w.memo));
    const auto line = std::find(lines.begin(), lines.end(), "picked from outside : " + cls);
    ASSERT_NE(line, lines.end());
    const POINT point = test::PointOfLine(w.memo, static_cast<std::size_t>(line - lines.begin()));

    test::EmptyTheClipboard();
    {
        test::WindowWatcher menu(program.Id(), "#32768", [](HWND m) { test::PressInMenu(m, 'l'); });
        PostMessageA(w.memo, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w.memo), MAKELPARAM(point.x, point.y));
        ASSERT_TRUE(menu.Seen()) << "no menu";
    }
    // Until the copy is done: meanwhile the program holds the clipboard open.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000;) {
        const std::wstring text = test::ClipboardText();
        if (text != L"(none)" && text != L"(clipboard not opened)") break;
        Sleep(20);
    }
    EXPECT_EQ(test::ClipboardText(), std::wstring(cls.begin(), cls.end()));

    {
        test::WindowWatcher menu(program.Id(), "#32768", [](HWND m) { test::PressInMenu(m, 'b'); });
        PostMessageA(w.memo, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w.memo), -1);
        ASSERT_TRUE(menu.Seen()) << "no menu from the keyboard";
    }
    // The restore is posted to this thread: its messages are taken meanwhile.
    for (const DWORD start = GetTickCount();
         GetTickCount() - start < 10000 && (GetForegroundWindow() != window.Handle() || IsIconic(window.Handle()));
         Sleep(20)) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    EXPECT_EQ(GetForegroundWindow(), window.Handle());
    EXPECT_FALSE(IsIconic(window.Handle()));

    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(30000), 0u);
}

// The window that shows the program's message: a dialog of the process.
HWND WaitForMessageBox(DWORD processId) {
    return drive::WaitForWindow(processId, "#32770", 30000);
}

std::string DialogText(HWND dialog) {
    std::string text;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        text += drive::WindowText(child) + "\n";
    return text;
}

TEST(Program, BrokenLayoutIsReportedAndTheProgramEnds) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string copy = std::string(temp) + test::UniqueName("QuorVaneBroken") + ".exe";
    ASSERT_TRUE(CopyFileA(ProgramPath().c_str(), copy.c_str(), FALSE));
    struct Remove {
        std::string path;
        ~Remove() { DeleteFileA(path.c_str()); }
    } remove{copy};

    const std::string layout = "object Form1: TForm1\r\n  Caption = 'QuorVane'\r\n  Colour = clRed\r\nend\r\n";
    HANDLE update = BeginUpdateResourceA(copy.c_str(), FALSE);
    ASSERT_TRUE(update);
    ASSERT_TRUE(UpdateResourceA(update, MAKEINTRESOURCEA(10), "TFORM1", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                const_cast<char*>(layout.data()), static_cast<DWORD>(layout.size())));
    ASSERT_TRUE(EndUpdateResourceA(update, FALSE));

    drive::ChildProcess program("\"" + copy + "\"");
    const HWND box = WaitForMessageBox(program.Id());
    EXPECT_EQ(drive::WindowText(box), "QuorVane");
    const std::string message = DialogText(box);
    EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    EXPECT_NE(message.find("Colour"), std::string::npos) << message;
    EXPECT_EQ(FindWindowA("TForm1", nullptr), nullptr) << "a half-built form is on the screen";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_NE(program.Wait(30000), 0u);
}

}  // namespace
