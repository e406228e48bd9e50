// The facts of one window, read from real windows of helper processes and
// held against what the platform reports of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "ChildProcess.h"
#include "LongPathProgram.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"
#include "WindowFacts.h"

using Script = test::ScriptedWindows;
using test::UniqueName;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// What every reading of a helper's window must agree on with the platform.
void ExpectPlatformFacts(HWND window, const WindowFacts& f) {
    EXPECT_EQ(f.handle, window);
    EXPECT_EQ(f.visible, IsWindowVisible(window) != FALSE);
    EXPECT_EQ(f.minimized, IsIconic(window) != FALSE);
    EXPECT_EQ(f.maximized, IsZoomed(window) != FALSE);
    EXPECT_EQ(f.enabled, IsWindowEnabled(window) != FALSE);
    EXPECT_EQ(f.topmost, (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    EXPECT_EQ(f.owner, GetWindow(window, GW_OWNER));
    EXPECT_FALSE(f.cloaked) << "Wine has no compositor";
    RECT r;
    ASSERT_TRUE(GetWindowRect(window, &r));
    EXPECT_EQ(f.x, r.left);
    EXPECT_EQ(f.y, r.top);
    EXPECT_EQ(f.width, r.right - r.left);
    EXPECT_EQ(f.height, r.bottom - r.top);
}

TEST(WindowFacts, EachStateReadsAsThePlatformReportsIt) {
    Script script;
    const std::string cls = UniqueName("QvFacts");
    const std::string exePath = drive::ExeBesideThis("window_script.exe");
    struct Case {
        const char* label;
        std::vector<std::string> commands;  // on window 1; window 0 is an owner to be
        bool visible, minimized, maximized, enabled, topmost, owned;
    } cases[] = {
        {"hidden", {}, false, false, false, true, false, false},
        {"shown and placed", {"show 1", "move 1 37 -12 321 123"}, true, false, false, true, false, false},
        {"minimised", {"minimise 1"}, true, true, false, true, false, false},
        {"maximised", {"maximise 1"}, true, false, true, true, false, false},
        {"topmost", {"show 1", "topmost 1"}, true, false, false, true, true, false},
        {"disabled", {"disable 1"}, false, false, false, false, false, false},
        {"owned tool window", {"own 1 0", "tool 1", "show 1"}, true, false, false, true, false, true},
    };
    const HWND owner = script.Open(cls + "Owner", "the owner");
    int opened = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const HWND window = script.Open(cls, c.label);
        for (std::string command : c.commands) {
            command.replace(command.find(" 1"), 2, " " + std::to_string(opened));
            script.Do(command);
        }
        ++opened;

        for (const Reading reading : {Reading::Ansi, Reading::Wide}) {
            WindowFactsReader reader(reading);
            WindowFacts f;
            ASSERT_TRUE(reader.Read(window, f));
            EXPECT_EQ(f.read, static_cast<unsigned>(kAllFacts));
            EXPECT_EQ(f.className, cls);
            EXPECT_EQ(f.title, c.label);
            EXPECT_EQ(f.processId, script.Id());
            EXPECT_EQ(f.exe, "window_script.exe");
            EXPECT_EQ(Lower(f.path), Lower(exePath));
            EXPECT_FALSE(f.hung);
            EXPECT_EQ(f.visible, c.visible);
            EXPECT_EQ(f.minimized, c.minimized);
            EXPECT_EQ(f.maximized, c.maximized);
            EXPECT_EQ(f.enabled, c.enabled);
            EXPECT_EQ(f.topmost, c.topmost);
            EXPECT_EQ(f.owner, c.owned ? owner : nullptr);
            EXPECT_EQ((f.exStyle & WS_EX_TOOLWINDOW) != 0, c.owned);
            if (std::string(c.label) == "shown and placed") {
                EXPECT_EQ(f.x, 37);
                EXPECT_EQ(f.y, -12);
                EXPECT_EQ(f.width, 321);
                EXPECT_EQ(f.height, 123);
            }
            ExpectPlatformFacts(window, f);
        }
    }
}

// A program in a folder whose path is longer than 520 characters: its name
// and path read whole, in both readings and by name alone.
TEST(WindowFacts, AProgramOfAVeryLongPathIsNamed) {
    const test::LongPathProgram program(drive::ExeBesideThis("window_script.exe"), 600);
    ASSERT_GE(program.Path().size(), 600u);
    Script script([&program](HANDLE input, HANDLE output, HANDLE error) { return program.Start(input, output, error); });
    const HWND window = script.Open(UniqueName("QvDeep"), "deep");
    const std::string path(program.Path().begin(), program.Path().end());  // ASCII
    for (const Reading reading : {Reading::Ansi, Reading::Wide}) {
        WindowFactsReader reader(reading);
        WindowFacts f;
        ASSERT_TRUE(reader.Read(window, f));
        EXPECT_EQ(f.exe, "window_script.exe");
        EXPECT_EQ(Lower(f.path), Lower(path));
    }
    EXPECT_TRUE(ProcessImageName(script.Id()) == L"window_script.exe");
}

// A store app's frame belongs to the frame host; the app's own window is a
// child of the frame, in the app's process. The frame reads as the app.
TEST(WindowFacts, AFrameHostReadsAsTheAppItShows) {
    Script host, app, sameProcess;
    const HWND frame = host.Open("ApplicationFrameWindow", "Frame of an app");
    const HWND core = app.Open("Windows.UI.Core.CoreWindow", "the app");
    app.Do("adopt 0 " + std::to_string(reinterpret_cast<UINT_PTR>(frame)));
    ASSERT_EQ(GetParent(core), frame);
    // A frame whose core window is its own process's stays the host's.
    const HWND ownFrame = sameProcess.Open("ApplicationFrameWindow", "Frame alone");
    sameProcess.Open("Windows.UI.Core.CoreWindow", "own core");
    sameProcess.Do("adopt 1 " + std::to_string(reinterpret_cast<UINT_PTR>(ownFrame)));

    WindowFactsReader reader(Reading::Ansi);
    WindowFacts f;
    ASSERT_TRUE(reader.Read(frame, f));
    EXPECT_EQ(f.processId, app.Id());
    EXPECT_EQ(f.exe, "window_script.exe");
    DWORD hostThread = GetWindowThreadProcessId(frame, nullptr);
    EXPECT_EQ(f.threadId, hostThread) << "the frame's own thread, for its hung state";
    ASSERT_TRUE(reader.Read(ownFrame, f));
    EXPECT_EQ(f.processId, sameProcess.Id());
    // Any other class is not looked into.
    const HWND plain = host.Open("NotAFrame", "plain");
    app.Open("Windows.UI.Core.CoreWindow", "another core");
    app.Do("adopt 1 " + std::to_string(reinterpret_cast<UINT_PTR>(plain)));
    ASSERT_TRUE(reader.Read(plain, f));
    EXPECT_EQ(f.processId, host.Id());
}

// A list reads each class atom's name once and lends it to the atom's other
// windows: each must still read as its own class, whoever asked first.
TEST(WindowFacts, ClassNamesReadOncePerAtomAreEachWindowsOwn) {
    Script a, b;
    const std::string shared = UniqueName("QvShared"), own = UniqueName("QvOwn");
    const std::string longName = UniqueName("QvLong") + std::string(100, 'x');  // cut at 79 characters
    struct Window {
        const char* label;
        HWND handle;
    } windows[] = {
        {"shared, first process", a.Open(shared, "a1")},
        {"own class", a.Open(own, "a2")},
        {"shared, second process", b.Open(shared, "b1")},
        {"long name", b.Open(longName, "b2")},
        {"shared, first process again", a.Open(shared, "a3")},
        {"long name again", b.Open(longName, "b3")},
    };
    const std::string mineClass = UniqueName("QvMine");
    test::TestWindow mine(mineClass, "mine");
    const HWND doomed = a.Open(own, "doomed");
    for (const Reading reading : {Reading::Ansi, Reading::Wide}) {
        SCOPED_TRACE(reading == Reading::Ansi ? "ANSI" : "wide");
        WindowFactsReader perAtom(reading, ClassNames::PerAtom), perWindow(reading);
        for (const Window& w : windows) {
            SCOPED_TRACE(w.label);
            WindowFacts lent, asked;
            lent.handle = asked.handle = w.handle;
            ASSERT_TRUE(perAtom.Complete(lent, kFactClass));
            ASSERT_TRUE(perWindow.Complete(asked, kFactClass));
            EXPECT_EQ(lent.className, asked.className);
            char platform[256] = {};
            ASSERT_GT(GetClassNameA(w.handle, platform, sizeof platform), 0);
            EXPECT_EQ(lent.className, std::string(platform).substr(0, 79));
        }
        WindowFacts f;
        ASSERT_TRUE(perAtom.Read(mine.Handle(), f));
        EXPECT_EQ(f.className, mineClass) << "a window of this process";
    }
    // A window gone reads as gone though its atom's name is known.
    WindowFactsReader perAtom(Reading::Ansi, ClassNames::PerAtom);
    WindowFacts f;
    ASSERT_TRUE(perAtom.Read(windows[1].handle, f));
    a.Do("close 3");
    ASSERT_FALSE(IsWindow(doomed));
    EXPECT_FALSE(perAtom.Read(doomed, f));
}

TEST(WindowFacts, AWindowWhoseThreadTakesNoMessageReadsHung) {
    Script script;
    const HWND window = script.Open(UniqueName("QvHung"), "about to hang");
    const HWND sibling = script.Open(UniqueName("QvHung"), "its sibling");
    {
        WindowFactsReader reader(Reading::Ansi);
        WindowFacts f;
        ASSERT_TRUE(reader.Read(window, f));
        EXPECT_FALSE(f.hung);
    }
    script.Do("hang");
    const DWORD start = GetTickCount();
    while (!IsHungAppWindow(window) && GetTickCount() - start < 20000) Sleep(100);
    ASSERT_TRUE(IsHungAppWindow(window)) << "the platform never called it hung";
    WindowFactsReader reader(Reading::Wide);
    for (const HWND w : {window, sibling}) {
        WindowFacts f;
        const DWORD before = GetTickCount();
        ASSERT_TRUE(reader.Read(w, f));
        EXPECT_LT(GetTickCount() - before, 2000u) << "reading a hung window waited on it";
        EXPECT_TRUE(f.hung);
        EXPECT_EQ(f.title, w == window ? "about to hang" : "its sibling");
    }
    script.Kill();
}

// A window that dies while it is read gives no facts: in this process its
// WM_GETTEXT destroys it, so it is gone right after its title is read.
LRESULT CALLBACK DestroyOnGetText(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_GETTEXT) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcA(window, message, wp, lp);
}

TEST(WindowFacts, AWindowGoneOrGoingReadsAsGone) {
    for (const Reading reading : {Reading::Ansi, Reading::Wide}) {
        SCOPED_TRACE(reading == Reading::Ansi ? "ANSI" : "wide");
        WindowFactsReader reader(reading);
        test::TestWindow doomed(UniqueName("QvDoomed"), "doomed", test::WindowState::Hidden, DestroyOnGetText);
        const HWND handle = doomed.Handle();
        WindowFacts f;
        EXPECT_FALSE(reader.Read(handle, f));
        EXPECT_FALSE(IsWindow(handle));
        // Already gone: every way of asking says so.
        for (const unsigned facts : {unsigned(kFactClass), unsigned(kFactTitle), unsigned(kFactStyle),
                                     unsigned(kFactOwner), unsigned(kFactHung), unsigned(kFactFrame),
                                     unsigned(kFactImage), unsigned(kFactStyle | kFactExStyle | kFactCloaked)}) {
            WindowFacts g;
            g.handle = handle;
            EXPECT_FALSE(reader.Complete(g, facts)) << "facts " << facts;
        }
        // A reading left unconfirmed is settled by the last, though it has
        // nothing more to read.
        test::TestWindow going(UniqueName("QvGoing"), "going");
        WindowFacts g;
        g.handle = going.Handle();
        ASSERT_TRUE(reader.Complete(g, kFactClass, false));
        going.Destroy();
        EXPECT_TRUE(reader.Complete(g, kFactTitle | kFactStyle, false)) << "a dead window's empty answers";
        EXPECT_FALSE(reader.Complete(g, kFactClass | kFactTitle));
    }
}

}  // namespace
