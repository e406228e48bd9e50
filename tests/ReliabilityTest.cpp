// The real program while other programs create, rename and destroy windows,
// and over a long day of clicks.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "ChildProcess.h"
#include "FailingAllocator.h"
#include "ProgramWindow.h"
#include "StringList.h"
#include "TestWindows.h"
#include "Unit1.h"

namespace {

// "QvChurnT<d>_..." belongs to class "QvChurnC<d>" and to no other.
void ExpectNoMixedPair(const std::string& line, int click) {
    const auto sep = line.rfind(" : QvChurnC");
    if (sep == std::string::npos) {
        EXPECT_EQ(line.find("QvChurnT"), std::string::npos) << "click " << click << ": " << line;
        return;
    }
    const std::string title = line.substr(0, sep), digit = line.substr(sep + 11);
    EXPECT_EQ(digit.size(), 1u) << "click " << click << ": " << line;
    if (!title.empty()) {
        EXPECT_EQ(title.rfind("QvChurnT" + digit + "_", 0), 0u) << "click " << click << ": mixed pair: " << line;
    }
}

TEST(Reliability, WindowsThatComeAndGo) {
    drive::ChildProcess churn("\"" + drive::ExeBesideThis("window_churn.exe") + "\"");
    ASSERT_EQ(churn.ReadLine(30000), "ready");
    drive::ChildProcess program("\"" + drive::ExeBesideThis("..\\QuorVane.exe") + "\"");
    const HWND form = drive::WaitForWindow(program.Id(), "TForm1", 30000);

    for (int click = 0; click < 50; ++click) {
        drive::MainWindow w = drive::FindControls(form);
        if (drive::IsChecked(w.checkBox) != (click % 2 == 1)) drive::Click(w.checkBox);
        drive::Click(w.button);
        w = drive::FindControls(form);
        const auto lines = test::Lines(drive::WindowText(w.memo));
        ASSERT_FALSE(lines.empty()) << "click " << click;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find(" : "), std::string::npos) << "click " << click << ": " << lines[i];
            if (click % 2 == 0) {
                EXPECT_NE(lines[i].rfind(" : ", 0), 0u) << "click " << click << ": untitled line";
            }
            ExpectNoMixedPair(lines[i], click);
            if (i > 0) {
                const int c = vcl::CompareLocaleText(lines[i - 1], lines[i]);
                EXPECT_TRUE(c < 0 || (c == 0 && lines[i - 1] <= lines[i]))
                    << "click " << click << ": " << lines[i - 1] << " / " << lines[i];
            }
        }
        if (HasFailure()) break;
    }
    churn.CloseInput();
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(30000), 0u) << "the program did not end normally";
}

struct Usage {
    int windows;          // USER objects we can count: Wine's GetGuiResources answers 0
    DWORD user, gdi;      // as Windows counts them
    long long heapBytes;  // held by operator new
};

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, CountWindow, count);
    return TRUE;
}

Usage CurrentUsage() {
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&windows));
    return {windows, GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), test::LiveHeapBytes()};
}

// A thousand clicks over a few hundred windows: nothing may pile up.
TEST(Reliability, ALongDayOfClicks) {
    std::vector<std::unique_ptr<test::TestWindow>> windows;
    const std::string cls = test::UniqueName("QvDay");
    for (int i = 0; i < 300; ++i)
        windows.push_back(std::make_unique<test::TestWindow>(cls, i % 4 ? "day window " + std::to_string(i) : ""));
    std::vector<std::string> errors;
    vcl::Application.OnException = [&](const std::string& m) { errors.push_back(m); };
    TForm1 form;
    form.LoadLayout();
    const auto click = [&] { SendMessageA(form.Button1->Handle(), BM_CLICK, 0, 0); };

    for (int i = 0; i < 20; ++i) click();
    const Usage before = CurrentUsage();
    for (int i = 0; i < 1000; ++i) {
        if (i % 100 == 0) form.CheckBox1->SetChecked(!form.CheckBox1->Checked());
        click();
    }
    const Usage after = CurrentUsage();
    vcl::Application.OnException = nullptr;

    EXPECT_TRUE(errors.empty());
    EXPECT_LE(after.user, before.user + 2) << "USER objects grew";
    EXPECT_LE(after.gdi, before.gdi + 2) << "GDI objects grew";
    EXPECT_EQ(after.windows, before.windows) << "windows piled up";
    // Allowance: none. A report's lines are about 10 KB; a leak of one a click
    // would show as megabytes.
    EXPECT_LE(after.heapBytes, before.heapBytes) << "the heap grew by " << (after.heapBytes - before.heapBytes)
                                                 << " bytes";
}

}  // namespace
