// The report's finder: "Find window by pointing" (or Ctrl+F), then a click
// on a window of a helper process with the platform's input, selects that
// window's line in the memo.
#include <gtest/gtest.h>
#include <windows.h>

#include <exception>
#include <future>
#include <string>

#include "Application.h"
#include "ContextMenu.h"
#include "MainFormFixture.h"
#include "PointerInput.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"

namespace {

// Within the helper's window, right of the form at every scale (at 192 DPI
// the form reaches x = 950).
constexpr POINT kHelperPoint = {1100, 560};

bool OutlineGone(int ms) {
    for (int waited = 0; test::OutlineShown(); waited += 50) {
        if (waited >= ms) return false;
        Sleep(50);
    }
    return true;
}

// Ends a pick of the form's thread that the user's input did not end, by
// other ways than the one tried: right clicks, then a quit message, which a
// pick always takes (and the test drains).
void EndPick(DWORD formThread, bool outlined) {
    for (int i = 0; outlined && i < 3 && test::OutlineShown(); ++i) {
        try {
            test::RightClick(kHelperPoint);
        } catch (const std::exception&) {
        }
        OutlineGone(5000);
    }
    if (!outlined || test::OutlineShown()) PostThreadMessageW(formThread, WM_QUIT, 0, 0);
}

// Once the pick's outline is there, the user's input; "" if the pick ended
// on it, or else what was waited for, the pick then ended another way so
// that the test fails instead of hanging.
std::string GiveInput(void (*user)(), DWORD formThread) {
    if (!test::WaitForOutline()) {
        EndPick(formThread, false);
        return "the pick's outline, for 20 s";
    }
    std::string failure;
    try {
        user();
    } catch (const std::exception& e) {
        failure = std::string("the input to be given: ") + e.what();
    }
    if (failure.empty() && OutlineGone(15000)) return "";
    EndPick(formThread, true);
    return failure.empty() ? "the pick to end on the input, for 15 s" : failure;
}

// The quit message a pick ended by EndPick handed on, taken back.
void DrainQuit() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

class Finder : public test::MainForm {
protected:
    void SetUp() override {
        MainForm::SetUp();
        form->Show();
        SetForegroundWindow(form->Handle());
        cls = test::UniqueName("QvFound");
        target = script.Open(cls, "found by pointing");
        script.Do("move 0 1000 500 250 150");
        RECT r;
        GetWindowRect(form->Handle(), &r);
        test::MovePointer({(r.left + r.right) / 2, (r.top + r.bottom) / 2});  // over the form
    }

    std::string Selected() const {
        DWORD start = 0, end = 0;
        SendMessageA(form->Memo1->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return MemoText().substr(start, end - start);
    }

    // Runs the finder from the memo's menu; meanwhile, once the outline is
    // there, `user` gives the input.
    void FindFromMenu(void (*user)()) {
        auto input = std::async(std::launch::async,
                                [user, thread = GetCurrentThreadId()] { return GiveInput(user, thread); });
        test::WindowWatcher menu(GetCurrentProcessId(), "#32768", [](HWND window) { test::PressInMenu(window, 'f'); });
        SendMessageW(form->Memo1->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form->Memo1->Handle()),
                     MAKELPARAM(250, 200));
        EXPECT_TRUE(menu.Seen());
        EXPECT_EQ(input.get(), "") << "waited for";
        DrainQuit();
        EXPECT_FALSE(test::OutlineShown());
    }

    static void ClickHelper() { test::LeftClick(kHelperPoint); }

    test::ScriptedWindows script;
    std::string cls;
    HWND target = nullptr;
};

std::string Title(HWND w) {
    char text[80] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

TEST_F(Finder, SelectsTheLineOfTheWindowClicked) {
    script.Do("show 0");
    Click();
    FindFromMenu(ClickHelper);
    EXPECT_EQ(Selected(), "found by pointing : " + cls);
    EXPECT_EQ(Title(target), "found by pointing") << "the click was taken";
}

TEST_F(Finder, AWindowOpenedSinceTheLastClickRefreshesTheReport) {
    script.Do("show 0");
    Click();
    const std::string late = test::UniqueName("QvLate");
    script.Open(late, "opened since");
    script.Do("move 1 1000 500 250 150");
    script.Do("show 1");
    ASSERT_EQ(MemoText().find(late), std::string::npos);
    FindFromMenu(ClickHelper);
    EXPECT_EQ(Selected(), "opened since : " + late);
    EXPECT_NE(MemoText().find(late), std::string::npos);
}

TEST_F(Finder, AnUntitledWindowWithTheBoxUncheckedHasNoLine) {
    script.Do("title 0\t");
    script.Do("show 0");
    Click();
    FindFromMenu(ClickHelper);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("has no line"), std::string::npos) << errors[0];
    errors.clear();
    EXPECT_EQ(Selected(), "");
}

TEST_F(Finder, EscOrARightClickCancels) {
    script.Do("show 0");
    Click();
    const std::string before = MemoText();
    for (void (*cancel)() : {+[] { test::PressKey(VK_ESCAPE); }, +[] { test::RightClick(kHelperPoint); }}) {
        FindFromMenu(cancel);
        EXPECT_EQ(Selected(), "");
        EXPECT_EQ(MemoText(), before);
    }
}

// From the application's loop, which hands keys to the form first: a
// failure is told as a handler's, not left to end the program.
TEST_F(Finder, CtrlFStartsIt) {
    script.Do("show 0");
    for (const bool titled : {true, false}) {
        SCOPED_TRACE(titled ? "titled" : "untitled, the box unchecked");
        script.Do(titled ? "title 0\tfound by pointing" : "title 0\t");
        Click();
        SetFocus(form->Memo1->Handle());
        auto input = std::async(std::launch::async,
                                [thread = GetCurrentThreadId()] { return GiveInput(ClickHelper, thread); });
        INPUT keys[4] = {};
        for (INPUT& k : keys) k.type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[3].ki.wVk = VK_CONTROL;
        keys[1].ki.wVk = keys[2].ki.wVk = 'F';
        keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
        ASSERT_EQ(SendInput(4, keys, sizeof(INPUT)), 4u);
        for (int i = 0; i < 400 && Selected().empty() && errors.empty(); ++i) {
            vcl::Application.ProcessMessages();
            Sleep(50);
        }
        EXPECT_EQ(input.get(), "") << "waited for";
        DrainQuit();
        if (titled) {
            EXPECT_EQ(Selected(), "found by pointing : " + cls);
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("has no line"), std::string::npos) << errors[0];
        }
        errors.clear();
    }
}

}  // namespace
