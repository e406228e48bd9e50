// qvlist /keys, run as a script runs it against helper processes that
// record every key their loop takes and the modifiers they see held: the
// background way to a control behind another window, the foreground way
// with the platform's input, both against what the keyboard makes, the
// foreground taken away between chords, held modifiers, a hung program, and
// bad chords refused with nothing pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "act/KeyStrokes.h"
#include "ChildProcess.h"
#include "command/KeyChords.h"
#include "command/SwitchValues.h"
#include "ConsoleRun.h"
#include "ControlDialogProcess.h"
#include "Milliseconds.h"
#include "QvlistSupport.h"
#include "TestWindows.h"

using test::Hex;
using test::RunResult;

namespace {

RunResult RunQvlist(const std::string& switches, const std::function<void()>& whileRunning = {}) {
    return test::RunConsoleProgram(test::QvlistCommand(switches), test::Capture::Pipe, 60000, whileRunning);
}

// tests/KeyRecorder.cpp, started with these options after its stem.
class KeyRecorder {
public:
    explicit KeyRecorder(const std::string& stem, const std::string& options = "")
        : stem_(stem), child_("\"" + drive::ExeBesideThis("key_recorder.exe") + "\" " + stem + " " + options) {
        std::istringstream answer(child_.ReadLine(30000));
        std::string word;
        unsigned long long window = 0, edit = 0;
        if (!(answer >> word >> window >> edit) || word != "ready") throw std::runtime_error("key_recorder did not start");
        window_ = reinterpret_cast<HWND>(static_cast<UINT_PTR>(window));
        edit_ = reinterpret_cast<HWND>(static_cast<UINT_PTR>(edit));
    }
    HWND Window() const { return window_; }
    HWND Edit() const { return edit_; }
    std::string Class() const { return stem_ + "Keys"; }
    std::string Handle() const { return " /handle " + Hex(window_); }

    // Every line printed since the last call: after a qvlist run, which
    // returns once its keys are handled, all it pressed; once the window is
    // gone, every line printed before it ended. Not for input the test
    // makes itself: the thread answers sent messages before it takes input.
    std::vector<std::string> Taken() {
        std::vector<std::string> lines;
        DWORD_PTR unused = 0;
        const auto answers = [&](UINT message) {
            return SendMessageTimeoutW(window_, message, 0, 0, SMTO_ABORTIFHUNG, 10000, &unused) != 0;
        };
        if (answers(WM_NULL) && answers(WM_NULL) && answers(WM_APP)) {
            for (std::string line; (line = child_.ReadLine(10000)) != "mark";) lines.push_back(line);
            return lines;
        }
        EXPECT_FALSE(IsWindow(window_)) << "the helper did not answer";
        try {
            for (;;) lines.push_back(child_.ReadLine(10000));
        } catch (const std::runtime_error&) {
        }
        return lines;
    }

    // The lines printed up to this one, which input the test made itself
    // gives, waited for as long as a loaded machine may need.
    std::vector<std::string> Until(const std::string& last) {
        std::vector<std::string> lines;
        const double end = NowMs() + 30000;
        try {
            while (lines.empty() || lines.back() != last)
                lines.push_back(child_.ReadLine(static_cast<DWORD>(std::max(end - NowMs(), 1.0))));
        } catch (const std::runtime_error&) {
        }
        return lines;
    }

    // The edit box's text and the caret's place in it.
    std::wstring Text() const { return test::PlatformText(edit_); }
    DWORD Caret() const {
        DWORD start = 0, end = 0;
        DWORD_PTR unused = 0;
        EXPECT_TRUE(SendMessageTimeoutW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                        reinterpret_cast<LPARAM>(&end), SMTO_ABORTIFHUNG, 10000, &unused));
        EXPECT_EQ(start, end) << "a selection, not a caret";
        return end;
    }

private:
    std::string stem_;
    drive::ChildProcess child_;
    HWND window_ = nullptr, edit_ = nullptr;
};

bool Eventually(const std::function<bool()>& shows) {
    const double end = NowMs() + 10000;
    while (!shows())
        if (NowMs() > end) return false;
        else Sleep(20);
    return true;
}

// Brings the window in front as a user's click would; true once it is.
bool Front(HWND window) {
    SetForegroundWindow(window);
    return Eventually([&] { return GetForegroundWindow() == window; });
}

std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// A key held down by the platform's input until the object goes.
class HeldKey {
public:
    explicit HeldKey(WORD key) : key_(key) { Send(0); }
    ~HeldKey() { Release(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    void Release() {
        if (held_) Send(KEYEVENTF_KEYUP);
        held_ = false;
    }

private:
    void Send(DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key_;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key_, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        if (SendInput(1, &input, sizeof input) != 1) throw std::runtime_error("SendInput failed");
        if (!Eventually([&] { return ((GetAsyncKeyState(key_) & 0x8000) != 0) == !(flags & KEYEVENTF_KEYUP); }))
            throw std::runtime_error("the key's state did not change");
    }
    WORD key_;
    bool held_ = true;
};

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// No key down of these keys, and no character typed at all.
void ExpectNoneOf(const std::vector<std::string>& lines, const std::vector<std::string>& hexKeys) {
    for (const std::string& line : lines)
        for (const std::string& key : hexKeys) {
            EXPECT_EQ(line.find("keydown " + key + " "), std::string::npos) << line;
            EXPECT_EQ(line.find("char "), std::string::npos) << line;
        }
}

class Keys : public ::testing::Test {
protected:
    const std::string stem = test::UniqueName("QvKeys");
};

// Posted to a control or typed in front, a chord reaches the program as the
// same messages, with the same modifiers seen held: those the platform makes
// of the keyboard's input.
TEST_F(Keys, BothWaysGiveWhatTheKeyboardGives) {
    KeyRecorder recorder(stem);
    const std::string keys = " /keys \"Ctrl+Shift+End Alt+F5 Shift+Tab Home a Ctrl+S Tab*2 Ctrl+Alt+X Delete Insert "
                             "PageUp PageDown Up Down Left Right\"";
    const RunResult background = RunQvlist(recorder.Handle() + " /control Edit1" + keys);
    EXPECT_EQ(background.exitCode, 0u) << background.err;
    const std::vector<std::string> posted = recorder.Taken();
    const RunResult foreground = RunQvlist(recorder.Handle() + keys);
    EXPECT_EQ(foreground.exitCode, 0u) << foreground.err;
    EXPECT_EQ(posted, recorder.Taken());
    // What each chord is for, on its own: a chord of two modifiers whole,
    // let go in the keyboard's order.
    ASSERT_GE(posted.size(), 6u) << Join(posted);
    EXPECT_EQ(std::vector<std::string>(posted.begin(), posted.begin() + 6),
              (std::vector<std::string>{"key 201 keydown 11 1D0001 C", "key 201 keydown 10 2A0001 CS",
                                        "key 201 keydown 23 14F0001 CS", "key 201 keyup 23 C14F0001 CS",
                                        "key 201 keyup 10 C02A0001 C", "key 201 keyup 11 C01D0001 -"}));
    EXPECT_TRUE(Holds(posted, "key 201 syskeydown 74 203F0001 A")) << Join(posted);  // with Alt: a system key
    EXPECT_TRUE(Holds(posted, "key 201 keyup 12 C0380001 -")) << Join(posted);  // Alt up after a key: no menu
    EXPECT_TRUE(Holds(posted, "command 301")) << Join(posted);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "key 201 keydown 9 F0001 -"), 2);
    // Ctrl with Alt is no system key (AltGr to many layouts), Alt's context bit set.
    EXPECT_TRUE(Holds(posted, "key 201 keydown 58 202D0001 CA")) << Join(posted);
    // The keys of the keyboard's extended set, with its flag.
    for (const char* down : {"2E 1530001", "2D 1520001", "21 1490001", "22 1510001", "26 1480001", "28 1500001",
                                    "25 14B0001", "27 14D0001"})
        EXPECT_TRUE(Holds(posted, "key 201 keydown " + std::string(down) + " -")) << down << "\n" << Join(posted);
}

TEST_F(Keys, BackgroundReachesAControlBehindAnotherWindowAndNothingElse) {
    KeyRecorder back(stem + "A"), front(stem + "B", "front");
    ASSERT_TRUE(Front(front.Window()));
    const std::wstring text = back.Text();
    const RunResult end = RunQvlist(back.Handle() + " /control Edit1 /keys Ctrl+End");
    EXPECT_EQ(end.exitCode, 0u) << end.err;
    EXPECT_EQ(end.out, "line 1  line 2  line 3  line 4  line 5  line 6  line 7  line 8  line 9  line 10 : Edit1\r\n");
    EXPECT_EQ(back.Caret(), text.size()) << "Ctrl+End goes to the end of the whole text";
    const RunResult save = RunQvlist(back.Handle() + " /control Edit1 /keys ctrl+s");
    EXPECT_EQ(save.exitCode, 0u) << save.err;
    const std::vector<std::string> taken = back.Taken();
    EXPECT_TRUE(Holds(taken, "command 301")) << Join(taken);
    EXPECT_EQ(back.Text(), text);
    EXPECT_EQ(front.Taken(), std::vector<std::string>{});
    EXPECT_EQ(GetForegroundWindow(), front.Window());
}

// Shift held for the program (it took the key down while in front): not
// held with the chord, and held again afterwards.
TEST_F(Keys, BackgroundLeavesTheProgramsKeyboardStateAsItWas) {
    KeyRecorder back(stem + "A"), front(stem + "B");
    ASSERT_TRUE(Front(back.Window()));
    HeldKey shift(VK_SHIFT);
    const std::vector<std::string> pressed = back.Until("key 201 keydown 10 2A0001 S");
    ASSERT_TRUE(Holds(pressed, "key 201 keydown 10 2A0001 S")) << Join(pressed);
    ASSERT_TRUE(Front(front.Window()));
    const RunResult home = RunQvlist(back.Handle() + " /control Edit1 /keys Home");
    EXPECT_EQ(home.exitCode, 0u) << home.err;
    ASSERT_TRUE(PostMessageW(back.Edit(), WM_KEYUP, VK_F24, 0xC0000001));
    EXPECT_EQ(back.Until("key 201 keyup 87 C0000001 S"),
              (std::vector<std::string>{"key 201 keydown 24 1470001 -", "key 201 keyup 24 C1470001 -",
                                        "key 201 keyup 87 C0000001 S"}));
}

// Each run returns once the program has handled what it posted, so a
// script's steps arrive in its order, and a chord after a long text is
// pressed with its modifiers held (the accelerator, no letter).
TEST_F(Keys, BackgroundStepsArriveInTheScriptsOrder) {
    KeyRecorder recorder(stem, "nochars");
    const std::string edit = recorder.Handle() + " /control Edit1";
    std::string digits;
    while (digits.size() < 400) digits += "0123456789";
    const std::wstring before = recorder.Text();
    for (const std::string& step : {" /send " + digits, std::string(" /keys Enter"), std::string(" /send second")}) {
        const RunResult r = RunQvlist(edit + step);
        ASSERT_EQ(r.exitCode, 0u) << step << r.err;
    }
    EXPECT_EQ(recorder.Text(), test::FromUtf8(digits) + L"\r\nsecond" + before);
    recorder.Taken();
    for (const std::string& step : {" /send " + digits, std::string(" /keys Ctrl+S")}) {
        const RunResult r = RunQvlist(edit + step);
        ASSERT_EQ(r.exitCode, 0u) << step << r.err;
    }
    const std::vector<std::string> taken = recorder.Taken();
    EXPECT_TRUE(Holds(taken, "command 301")) << Join(taken);
    EXPECT_EQ(recorder.Text(), test::FromUtf8(digits) + L"\r\nsecond" + test::FromUtf8(digits) + before);
}

// Caps Lock on, as the keyboard has it, though this program turned it on
// and the helper never saw the key: the chords type what the keyboard would.
TEST_F(Keys, BackgroundTypesWithTheKeyboardsCapsLock) {
    KeyRecorder recorder(stem);
    const auto capsLock = [] {
        GetAsyncKeyState(VK_CAPITAL);  // brings this thread's toggles up to date
        return (GetKeyState(VK_CAPITAL) & 1) != 0;
    };
    ASSERT_FALSE(capsLock());
    const auto toggle = [] { HeldKey(VK_CAPITAL).Release(); };
    toggle();
    ASSERT_TRUE(Eventually(capsLock));
    const RunResult r = RunQvlist(recorder.Handle() + " /control Edit1 /keys \"A Shift+B\"");
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    toggle();
    EXPECT_TRUE(Eventually([&] { return !capsLock(); }));
    EXPECT_EQ(recorder.Text().substr(0, 2), L"Ab");
}

TEST_F(Keys, BackgroundAltF4ClosesTheControlsWindow) {
    KeyRecorder recorder(stem);
    const RunResult close = RunQvlist(recorder.Handle() + " /control Edit1 /keys Alt+F4");
    EXPECT_EQ(close.exitCode, 0u) << close.err;
    EXPECT_TRUE(Eventually([&] { return !IsWindow(recorder.Window()); }));
    const std::vector<std::string> taken = recorder.Taken();
    EXPECT_TRUE(Holds(taken, "key 201 syskeydown 73 203E0001 A")) << Join(taken);
}

TEST_F(Keys, ForegroundTypesIntoTheWindowItBringsInFront) {
    KeyRecorder recorder(stem + "A"), other(stem + "B", "front");
    ASSERT_TRUE(Front(other.Window()));
    const RunResult typed = RunQvlist(recorder.Handle() + " /keys \"H I Space\" /csv /fields handle");
    EXPECT_EQ(typed.exitCode, 0u) << typed.err;
    EXPECT_EQ(typed.out, "handle\r\n" + Hex(recorder.Window()) + "\r\n");
    EXPECT_EQ(GetForegroundWindow(), recorder.Window());
    EXPECT_EQ(recorder.Text().substr(0, 9), L"hi line 1");
    EXPECT_EQ(other.Taken(), std::vector<std::string>{});
}

// F2 makes the helper hand the foreground to another window, as a user's
// click between two chords would: another program's, another of its own
// thread's (as one browser process has many), or a window it owns, which
// goes on getting the keys as a dialog it opened would.
TEST_F(Keys, ForegroundStopsOnceAnotherWindowIsInFront) {
    KeyRecorder other(stem + "B");
    const struct {
        std::string options, to;
        bool stops;
    } cases[] = {
        {"handoff " + stem + "BKeys", "another program's window", true},
        {"second unowned handoff " + stem + "ASecond", "another window of its thread", true},
        {"second owned handoff " + stem + "ASecond", "a window it owns", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        KeyRecorder recorder(stem + "A", c.options);
        const RunResult r = RunQvlist(recorder.Handle() + " /keys \"F2 X Y\"");
        const std::vector<std::string> taken = recorder.Taken();
        EXPECT_TRUE(Holds(taken, "key 201 keydown 71 3C0001 -")) << Join(taken);
        if (c.stops) {
            EXPECT_EQ(r.exitCode, 1u);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "qvlist: window " + Hex(recorder.Window()) +
                                 " \"key recorder\": keys: the foreground window changed after 1 of 3 chords: "
                                 "nothing more is pressed\r\n");
            ExpectNoneOf(taken, {"58", "59"});
            EXPECT_NE(GetForegroundWindow(), recorder.Window());
        } else {
            EXPECT_EQ(r.exitCode, 0u) << r.err;
            EXPECT_TRUE(Holds(taken, "key 0 keydown 59 150001 -")) << Join(taken);
        }
        EXPECT_EQ(recorder.Text().substr(0, 6), L"line 1");
    }
    ExpectNoneOf(other.Taken(), {"58", "59"});
}

TEST_F(Keys, ForegroundWaitsForHeldModifiersToBeLetGo) {
    KeyRecorder recorder(stem + "A"), other(stem + "B", "front");
    ASSERT_TRUE(Front(other.Window()));
    HeldKey shift(VK_SHIFT);
    const RunResult held = RunQvlist(recorder.Handle() + " /keys a /timeout 1");
    EXPECT_EQ(held.exitCode, 1u);
    EXPECT_EQ(held.err, "qvlist: window " + Hex(recorder.Window()) +
                            " \"key recorder\": keys: Shift held down after 0 of 1 chords: nothing more is pressed\r\n");
    EXPECT_EQ(recorder.Taken(), std::vector<std::string>{});
    // Let go while it waits: pressed then, as asked.
    const RunResult waited = RunQvlist(recorder.Handle() + " /keys a /timeout 20", [&] {
        Sleep(500);
        shift.Release();
    });
    EXPECT_EQ(waited.exitCode, 0u) << waited.err;
    // Shift's own key up goes to whichever window is in front as it is let go.
    std::vector<std::string> taken = recorder.Taken();
    taken.erase(std::remove(taken.begin(), taken.end(), "key 201 keyup 10 C02A0001 -"), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{"key 201 keydown 41 1E0001 -", "key 201 char 61 1E0001 -",
                                                          "key 201 keyup 41 C01E0001 -"}));
}

TEST_F(Keys, SeveralMatchedNeedAll) {
    KeyRecorder first(stem), second(stem);
    const std::string both = " /class " + first.Class();
    const RunResult windows = RunQvlist(both + " /keys Ctrl+End");
    EXPECT_EQ(windows.exitCode, 4u);
    EXPECT_EQ(windows.err, "qvlist: 2 windows match: /all acts on each, or a narrower selection picks one\r\n");
    const RunResult controls = RunQvlist(first.Handle() + " /controls /keys Ctrl+End");
    EXPECT_EQ(controls.exitCode, 4u);
    EXPECT_EQ(controls.err, "qvlist: 2 controls match: /all acts on each, or a narrower selection picks one\r\n");
    EXPECT_EQ(first.Taken(), std::vector<std::string>{});
    EXPECT_EQ(second.Taken(), std::vector<std::string>{});
    const RunResult all = RunQvlist(both + " /control Edit1 /keys Ctrl+End /all");
    EXPECT_EQ(all.exitCode, 0u) << all.err;
    for (KeyRecorder* r : {&first, &second}) EXPECT_EQ(r->Caret(), r->Text().size());
}

// A hang guard, not a speed test: the bounds are generous.
TEST_F(Keys, AHungProgramCostsTheTimeoutAndNoMore) {
    test::ControlDialogProcess helper;
    const std::string hung = " /handle " + Hex(helper.Hung());
    for (const std::string& way : {std::string(" /control Edit1"), std::string()}) {
        SCOPED_TRACE(way);
        const double start = NowMs();
        const RunResult r = RunQvlist(hung + way + " /keys \"Ctrl+End a\" /timeout 1");
        EXPECT_LT(NowMs() - start, 10000);
        EXPECT_EQ(r.exitCode, 5u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("keys: not done within 1 seconds"), std::string::npos) << r.err;
    }
    for (const int key : {VK_CONTROL, VK_SHIFT, VK_MENU}) EXPECT_FALSE(GetAsyncKeyState(key) & 0x8000) << key;
}

TEST_F(Keys, BadChordsAndSwitchesExitTwoAndPressNothing) {
    KeyRecorder recorder(stem);
    const std::string h = recorder.Handle(), control = h + " /control Edit1";
    const struct {
        std::string keys, why;
    } chords[] = {
        {"\"\"", "/keys needs chords separated by spaces, such as \"Ctrl+S\" or \"Tab*3 Enter\", not \"\""},
        {"\"  \"", "/keys needs chords separated by spaces, such as \"Ctrl+S\" or \"Tab*3 Enter\", not \"  \""},
        {"Ctrl", "/keys: modifiers without a key: \"Ctrl\""},
        {"Shift+Ctrl", "/keys: modifiers without a key: \"Shift+Ctrl\""},
        {"Ctrl+S+T", "/keys: a chord has one key, after its modifiers, not \"Ctrl+S+T\""},
        {"Tab+Ctrl", "/keys: a chord has one key, after its modifiers, not \"Tab+Ctrl\""},
        {"+S", "/keys: a chord is modifiers and one key joined by +, not \"+S\""},
        {"Ctrl+", "/keys: a chord is modifiers and one key joined by +, not \"Ctrl+\""},
        {"Ctrl++S", "/keys: a chord is modifiers and one key joined by +, not \"Ctrl++S\""},
        {"\"Enter Ctrl+Foo\"", "/keys: no key is named \"Foo\" in \"Ctrl+Foo\""},
        {"Control+S", "/keys: no key is named \"Control\" in \"Control+S\""},
        {"F25", "/keys: no key is named \"F25\" in \"F25\""},
        {"F0", "/keys: no key is named \"F0\" in \"F0\""},
        {"Ctrl+Ctrl+S", "/keys: a modifier twice in \"Ctrl+Ctrl+S\""},
        {"Tab*0", "/keys: KEY*N presses a key N times, N from 1 to 1000, not \"Tab*0\""},
        {"Tab*1001", "/keys: KEY*N presses a key N times, N from 1 to 1000, not \"Tab*1001\""},
        {"Tab*", "/keys: KEY*N presses a key N times, N from 1 to 1000, not \"Tab*\""},
        {"Tab*x", "/keys: KEY*N presses a key N times, N from 1 to 1000, not \"Tab*x\""},
        {"Tab*02", "/keys: KEY*N presses a key N times, N from 1 to 1000, not \"Tab*02\""},
        {"Tab*00002", "/keys: KEY*N presses a key N times, N from 1 to 1000, not \"Tab*00002\""},
        {"Tab*12345678901234567890",
         "/keys: KEY*N presses a key N times, N from 1 to 1000, not \"Tab*12345678901234567890\""},
        {"*3", "/keys: a chord is modifiers and one key joined by +, not \"*3\""},
    };
    for (const auto& c : chords)
        for (const std::string& way : {h, control}) {
            SCOPED_TRACE(way + " /keys " + c.keys);
            const RunResult r = RunQvlist(way + " /keys " + c.keys);
            test::ExpectRefused(r, "/keys KEYS");
            EXPECT_EQ(r.err.rfind("qvlist: " + c.why + "\r\n", 0), 0u) << r.err;
        }
    const std::string switches[] = {"/keys a", "/keys" + h, "/keys a /close" + h, "/close /keys a" + h,
                                    "/keys a /click" + control, "/click /keys a" + control, "/keys a /watch",
                                    "/keys a /waitclose" + h, "/keys a /keys b" + h, "/controls /keys a /waitclose" + h};
    for (const std::string& s : switches) {
        SCOPED_TRACE(s);
        test::ExpectRefused(RunQvlist(s));
    }
    EXPECT_EQ(recorder.Taken(), std::vector<std::string>{});
    EXPECT_NE(GetForegroundWindow(), recorder.Window());
}

// Cut short inside a chord, out of time or by Ctrl+C: the keys already
// down are let go all the same, Ctrl last, and the program's keyboard state
// is given back. F3 holds the helper for 3 s. The console it shares with
// qvlist is given back when it ends.
TEST_F(Keys, BackgroundCutShortInsideAChordLetsGoOfItsKeys) {
    const test::SharedConsole console;
    for (const bool ctrlC : {false, true}) {
        SCOPED_TRACE(ctrlC ? "Ctrl+C" : "out of time");
        KeyRecorder recorder(stem, "stall");
        std::vector<std::string> taken;
        const std::string keys = " /control Edit1 /keys \"Ctrl+Shift+F3 A\" /timeout " + std::string(ctrlC ? "30" : "1");
        const RunResult r = RunQvlist(recorder.Handle() + keys, [&] {
            if (!ctrlC) return;
            taken = recorder.Until("key 201 keydown 72 3D0001 CS");
            EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();
        });
        if (!ctrlC) {
            EXPECT_EQ(r.exitCode, 5u) << r.err;
        }
        ASSERT_TRUE(PostMessageW(recorder.Edit(), WM_KEYUP, VK_F24, 0xC0000001));
        const std::vector<std::string> rest = recorder.Until("key 201 keyup 87 C0000001 -");
        taken.insert(taken.end(), rest.begin(), rest.end());
        EXPECT_EQ(taken, (std::vector<std::string>{"key 201 keydown 11 1D0001 C", "key 201 keydown 10 2A0001 CS",
                                                   "key 201 keydown 72 3D0001 CS", "key 201 keyup 72 C03D0001 -",
                                                   "key 201 keyup 10 C02A0001 -", "key 201 keyup 11 C01D0001 -",
                                                   "key 201 keyup 87 C0000001 -"}));
    }
}

TEST(KeyChords, NamesInAnyCaseModifiersAndCounts) {
    using qvlist::KeyChord;
    const struct {
        std::wstring keys;
        std::vector<std::vector<unsigned>> chords;  // modifiers, key, times
    } cases[] = {
        {L"Ctrl+S", {{KeyChord::Ctrl, 'S', 1}}},
        {L"  alt+F4\tshift+TAB  ", {{KeyChord::Alt, VK_F4, 1}, {KeyChord::Shift, VK_TAB, 1}}},
        {L"Ctrl+Shift+End Win+Alt+Delete", {{KeyChord::Ctrl | KeyChord::Shift, VK_END, 1},
                                             {KeyChord::Win | KeyChord::Alt, VK_DELETE, 1}}},
        {L"tab*3 Ctrl+Tab*12 Down*1000", {{0, VK_TAB, 3}, {KeyChord::Ctrl, VK_TAB, 12}, {0, VK_DOWN, 1000}}},
        {L"a z 0 9 f1 F9 F10 F24", {{0, 'A', 1}, {0, 'Z', 1}, {0, '0', 1}, {0, '9', 1}, {0, VK_F1, 1},
                                    {0, VK_F9, 1}, {0, VK_F10, 1}, {0, VK_F24, 1}}},
        {L"Enter Esc Space Backspace Insert Home PageUp PageDown Up Left Right Apps",
         {{0, VK_RETURN, 1}, {0, VK_ESCAPE, 1}, {0, VK_SPACE, 1}, {0, VK_BACK, 1}, {0, VK_INSERT, 1},
          {0, VK_HOME, 1}, {0, VK_PRIOR, 1}, {0, VK_NEXT, 1}, {0, VK_UP, 1}, {0, VK_LEFT, 1}, {0, VK_RIGHT, 1},
          {0, VK_APPS, 1}}},
        {L"Plus Minus Comma Period Semicolon Slash Backquote LeftBracket Backslash RightBracket Quote",
         {{0, VK_OEM_PLUS, 1}, {0, VK_OEM_MINUS, 1}, {0, VK_OEM_COMMA, 1}, {0, VK_OEM_PERIOD, 1}, {0, VK_OEM_1, 1},
          {0, VK_OEM_2, 1}, {0, VK_OEM_3, 1}, {0, VK_OEM_4, 1}, {0, VK_OEM_5, 1}, {0, VK_OEM_6, 1},
          {0, VK_OEM_7, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Utf8(c.keys));
        std::vector<std::vector<unsigned>> chords;
        for (const KeyChord& k : qvlist::ParseKeys(c.keys)) chords.push_back({k.modifiers, k.key, k.times});
        EXPECT_EQ(chords, c.chords);
    }
    // The name of a key in another script's letters is no key's name.
    EXPECT_THROW(qvlist::ParseKeys(L"Ctrl+\u0130"), qvlist::BadCommandLine);
}

// A chord cut short (SendInput taking only part of it, which no test can
// make the platform do) lets go of what it left down, last pressed first.
TEST(KeyStrokes, ACutChordLetsGoOfWhatItLeftDown) {
    using qvlist::KeyChord;
    KeyChord chord;
    chord.modifiers = KeyChord::Ctrl | KeyChord::Shift;
    chord.key = VK_APPS;
    const std::vector<qvlist::KeyStroke> strokes = qvlist::ChordStrokes(chord);
    ASSERT_EQ(strokes.size(), 6u);
    EXPECT_TRUE(strokes[2].extended) << "Apps, which opens a menu where the tests above press keys";
    const struct {
        std::size_t done;
        std::vector<BYTE> ups;
    } cases[] = {{0, {}}, {1, {VK_LCONTROL}}, {3, {VK_APPS, VK_LSHIFT, VK_LCONTROL}}, {4, {VK_LSHIFT, VK_LCONTROL}},
                 {5, {VK_LCONTROL}}, {6, {}}};
    for (const auto& c : cases) {
        std::vector<BYTE> ups;
        for (const qvlist::KeyStroke& s : qvlist::LetGo(strokes, c.done)) {
            EXPECT_TRUE(s.up);
            ups.push_back(s.key);
        }
        EXPECT_EQ(ups, c.ups) << c.done << " strokes done";
    }
}

}  // namespace
