// Helper process for the tests of /keys: a window (class STEM + "Keys",
// title "key recorder") holding a multi-line edit box of ten lines (ID 201,
// the focus, its caret at the start) and a one-line box (ID 202), with an
// accelerator table: Ctrl+S gives command 301. Prints "ready WINDOW EDIT"
// (handles in decimal), then a line for each keyboard message its loop takes:
//   key ID MESSAGE KEY FLAGS HELD
// ID the control's, MESSAGE as named below, KEY wParam and FLAGS lParam in
// hex, HELD the modifiers GetKeyState shows down then ("CASW" as Ctrl, Alt,
// Shift, Win; "-" for none); "command 301" when the accelerator fires; and
// "mark" for a WM_APP sent to the window, so a test knows it has every line
// before it. After the stem: "front" makes it the foreground window at the
// start; "handoff CLASS" makes F2 give the foreground to the window of that
// class (another program taking it between two chords); "second owned" or
// "second unowned" makes a second top-level window of its thread (class
// STEM + "Second"), owned by the first or not; "stall" makes F3's key down
// hold its loop for 3 s (a program busy over a key); "nochars" prints no
// line for a character, so a long text typed fills no pipe. Ends when its
// window is closed or its input is.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "StandardInput.h"

namespace {

constexpr int kEdit = 201, kLine = 202, kSave = 301;

HWND edit = nullptr;

void Say(const std::string& line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

const char* MessageName(UINT message) {
    switch (message) {
    case WM_KEYDOWN: return "keydown";
    case WM_KEYUP: return "keyup";
    case WM_SYSKEYDOWN: return "syskeydown";
    case WM_SYSKEYUP: return "syskeyup";
    case WM_CHAR: return "char";
    case WM_SYSCHAR: return "syschar";
    default: return "other";
    }
}

void Record(const MSG& msg) {
    std::string held;
    const struct {
        int key;
        char letter;
    } modifiers[] = {{VK_CONTROL, 'C'}, {VK_MENU, 'A'}, {VK_SHIFT, 'S'}, {VK_LWIN, 'W'}};
    for (const auto& m : modifiers)
        if (GetKeyState(m.key) & 0x8000) held += m.letter;
    if (GetKeyState(VK_CAPITAL) & 0x01) held += 'L';
    char line[160];
    std::snprintf(line, sizeof line, "key %d %s %X %lX %s\n", GetDlgCtrlID(msg.hwnd), MessageName(msg.message),
                  static_cast<unsigned>(msg.wParam), static_cast<unsigned long>(msg.lParam),
                  held.empty() ? "-" : held.c_str());
    Say(line);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
    case WM_SETFOCUS: SetFocus(edit); return 0;
    case WM_COMMAND:
        if (HIWORD(wp) == 1) Say("command " + std::to_string(LOWORD(wp)) + "\n");
        return 0;
    case WM_APP: Say("mark\n"); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wp, lp);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 2;
    const std::wstring stem = argv[1];
    bool front = false, chars = true, stall = false;
    std::wstring handoff, second;
    for (int i = 2; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"front") front = true;
        if (std::wstring(argv[i]) == L"nochars") chars = false;
        if (std::wstring(argv[i]) == L"stall") stall = true;
        if (std::wstring(argv[i]) == L"second" && i + 1 < argc) second = argv[++i];
        if (std::wstring(argv[i]) == L"handoff" && i + 1 < argc) handoff = argv[++i];
    }
    LocalFree(argv);
    // A test's Ctrl+C to the qvlist beside it, in the console they share, is not for us.
    SetConsoleCtrlHandler(nullptr, TRUE);

    const std::wstring cls = stem + L"Keys";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = cls.c_str();
    if (!RegisterClassW(&wc)) return 3;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts to it
    const HWND window = CreateWindowExW(0, cls.c_str(), L"key recorder", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300,
                                        nullptr, nullptr, instance, nullptr);
    std::wstring text;
    for (int i = 1; i <= 10; ++i) text += L"line " + std::to_wstring(i) + (i < 10 ? L"\r\n" : L"");
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_BORDER;
    edit = CreateWindowExW(0, L"Edit", text.c_str(), child | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                           10, 10, 360, 180, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEdit)), instance,
                           nullptr);
    const HWND line = CreateWindowExW(0, L"Edit", L"", child | ES_AUTOHSCROLL, 10, 200, 360, 24, window,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLine)), instance, nullptr);
    ACCEL save = {FCONTROL | FVIRTKEY, 'S', kSave};
    const HACCEL accelerators = CreateAcceleratorTableW(&save, 1);
    if (!window || !edit || !line || !accelerators) return 4;
    if (!second.empty()) {
        const std::wstring secondClass = stem + L"Second";
        wc.lpszClassName = secondClass.c_str();
        wc.lpfnWndProc = DefWindowProcW;  // keeps its focus
        if (!RegisterClassW(&wc)) return 3;
        const HWND owner = second == L"owned" ? window : nullptr;
        const HWND other = CreateWindowExW(0, secondClass.c_str(), L"second", WS_OVERLAPPEDWINDOW, 150, 150, 300, 200,
                                           owner, nullptr, instance, nullptr);
        if (!other) return 4;
        ShowWindow(other, SW_SHOWNOACTIVATE);
    }
    ShowWindow(window, front ? SW_SHOW : SW_SHOWNOACTIVATE);
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SetFocus(edit);
    if (front) SetForegroundWindow(window);
    Say("ready " + std::to_string(reinterpret_cast<UINT_PTR>(window)) + " " +
        std::to_string(reinterpret_cast<UINT_PTR>(edit)) + "\n");
    drive::QuitWhenInputEnds(GetCurrentThreadId());
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && (chars || msg.message != WM_CHAR)) Record(msg);
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F3 && stall) Sleep(3000);
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2 && !handoff.empty())
            SetForegroundWindow(FindWindowW(handoff.c_str(), nullptr));
        if (TranslateAcceleratorW(window, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DestroyAcceleratorTable(accelerators);
    return 0;
}
