// Helper process for tests: a dialog of real controls, and a second window
// whose controls belong to a thread that stops taking messages. Its
// argument starts every class name of its own. Prints "ready MAIN HUNG"
// (handles in decimal) and keeps its windows until its input is closed.
//   main window: two edit boxes, Next and Cancel (a click retitles the
//   window "clicked Next"/"clicked Cancel"), a check box, a static, a list
//   box, a container (class STEM + "Panel") holding an edit box, a password
//   box, a pad (STEM + "Pad") whose click retitles the window "pad clicked
//   at X,Y" and which keeps no new text, a hidden disabled button and a
//   status bar; Edit2 has the focus.
// With a second argument "template", also a real dialog from a template in
// memory (its handle printed third), the dialog manager's own controls:
//   a group box first (301) framing two radio buttons (302, 303), a static
//   with the id -1, a multi-line edit box (304), a disabled button (305), a
//   disabled edit box (306) and a label holding a radio button's word (307).
//   Each BN_CLICKED
//   appends its id to the title, "template dialog" at first.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "StandardInput.h"

namespace {

constexpr int kNext = 103, kCancel = 104;

HINSTANCE instance;

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h) {
    return CreateWindowExW(0, cls, text, WS_CHILD | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        if (LOWORD(wp) == kNext) SetWindowTextW(window, L"clicked Next");
        if (LOWORD(wp) == kCancel) SetWindowTextW(window, L"clicked Cancel");
        return 0;
    }
    return DefWindowProcW(window, message, wp, lp);
}

LRESULT CALLBACK PadProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_LBUTTONUP) {
        const std::wstring title = L"pad clicked at " + std::to_wstring(static_cast<short>(LOWORD(lp))) + L"," +
                                   std::to_wstring(static_cast<short>(HIWORD(lp)));
        SetWindowTextW(GetAncestor(window, GA_ROOT), title.c_str());
        return 0;
    }
    if (message == WM_SETTEXT) return FALSE;  // answered, not kept
    return DefWindowProcW(window, message, wp, lp);
}

bool Register(const std::wstring& name, WNDPROC proc) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    return RegisterClassW(&wc) != 0;
}

HWND TopLevel(const std::wstring& cls, const wchar_t* title, int x, int y) {
    const HWND w = CreateWindowExW(0, cls.c_str(), title, WS_OVERLAPPEDWINDOW, x, y, 500, 400, nullptr, nullptr,
                                   instance, nullptr);
    return w;
}

HWND MakeDialog(const std::wstring& stem) {
    const HWND d = TopLevel(stem + L"Dialog", L"control dialog", 100, 100);
    if (!d) return nullptr;
    const DWORD shown = WS_VISIBLE;
    Child(d, L"Edit", L"first box", shown | WS_BORDER | ES_AUTOHSCROLL, 101, 10, 10, 200, 24);
    const HWND second = Child(d, L"Edit", L"second box", shown | WS_BORDER | ES_AUTOHSCROLL, 102, 10, 40, 200, 24);
    Child(d, L"Button", L"&Next", shown | BS_PUSHBUTTON, kNext, 220, 10, 80, 24);
    Child(d, L"Button", L"Cancel", shown | BS_PUSHBUTTON, kCancel, 220, 40, 80, 24);
    Child(d, L"Button", L"Remember", shown | BS_AUTOCHECKBOX, 105, 10, 70, 120, 20);
    Child(d, L"Static", L"Folder:", shown, 106, 10, 100, 80, 20);
    const HWND list = Child(d, L"ListBox", L"", shown | WS_BORDER, 107, 10, 130, 150, 80);
    for (const wchar_t* item : {L"alpha", L"beta", L"gamma"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    const HWND panel = Child(d, (stem + L"Panel").c_str(), L"", shown, 108, 220, 130, 200, 80);
    Child(panel, L"Edit", L"inner box", shown | WS_BORDER, 109, 10, 10, 150, 24);
    Child(d, L"Edit", L"secret", shown | WS_BORDER | ES_PASSWORD, 110, 10, 220, 150, 24);
    Child(d, (stem + L"Pad").c_str(), L"pad", shown, 111, 220, 220, 100, 50);
    Child(d, L"Button", L"Hidden", WS_DISABLED | BS_PUSHBUTTON, 112, 330, 220, 80, 24);
    const HWND status = Child(d, STATUSCLASSNAMEW, L"", shown, 113, 0, 0, 0, 0);
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"Ready"));
    ShowWindow(d, SW_SHOWNOACTIVATE);
    SetFocus(second);
    return d;
}

// A DLGTEMPLATEEX in WORDs, items DWORD-aligned.
class DialogTemplate {
public:
    DialogTemplate(const wchar_t* title, DWORD style, short cx, short cy) {
        Add({1, 0xFFFF});
        Dword(0);  // help id
        Dword(0);  // extended style
        Dword(style);
        count_ = words_.size();
        Add({0, 0, 0, static_cast<WORD>(cx), static_cast<WORD>(cy), 0, 0});  // items, place, no menu, own class
        Text(title);
    }
    // cls: the predefined class's atom (0x80 button, 0x81 edit, 0x82 static).
    void Item(WORD cls, const wchar_t* text, DWORD style, DWORD id, short x, short y, short cx, short cy) {
        if (words_.size() % 2) words_.push_back(0);
        Dword(0);
        Dword(0);
        Dword(WS_CHILD | WS_VISIBLE | style);
        Add({static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(cx), static_cast<WORD>(cy)});
        Dword(id);
        Add({0xFFFF, cls});
        Text(text);
        words_.push_back(0);  // no creation data
        ++words_[count_];
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Add(std::initializer_list<WORD> words) { words_.insert(words_.end(), words); }
    void Dword(DWORD d) { Add({LOWORD(d), HIWORD(d)}); }
    void Text(const wchar_t* text) {
        for (; *text; ++text) words_.push_back(*text);
        words_.push_back(0);
    }
    std::vector<WORD> words_;
    std::size_t count_ = 0;
};

INT_PTR CALLBACK TemplateProc(HWND dialog, UINT message, WPARAM wp, LPARAM) {
    if (message == WM_INITDIALOG) return FALSE;  // the focus where it is
    if (message == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        wchar_t title[512] = {};
        GetWindowTextW(dialog, title, 512);
        SetWindowTextW(dialog, (title + (L" " + std::to_wstring(LOWORD(wp)))).c_str());
        return TRUE;
    }
    return FALSE;
}

HWND MakeTemplateDialog() {
    DialogTemplate t(L"template dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 220, 145);
    t.Item(0x80, L"Choice", BS_GROUPBOX, 301, 7, 7, 110, 50);
    t.Item(0x80, L"One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 302, 15, 20, 90, 12);
    t.Item(0x80, L"Two", BS_AUTORADIOBUTTON, 303, 15, 36, 90, 12);
    t.Item(0x82, L"Label:", SS_LEFT, 0xFFFFFFFF, 125, 7, 60, 10);
    t.Item(0x81, L"", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 304, 7, 62,
           200, 60);
    t.Item(0x80, L"Off", BS_PUSHBUTTON | WS_DISABLED, 305, 125, 20, 50, 14);
    t.Item(0x81, L"frozen", ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED, 306, 125, 40, 60, 12);
    t.Item(0x82, L"Pick Two to go on", SS_LEFT, 307, 7, 127, 150, 10);
    const HWND d = CreateDialogIndirectParamW(instance, t.Get(), nullptr, TemplateProc, 0);
    if (!d) return nullptr;
    SetWindowPos(d, nullptr, 100, 560, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(d, SW_SHOWNOACTIVATE);
    return d;
}

struct HungStart {
    std::wstring cls;
    HANDLE made;
    HWND window = nullptr;
};

// Makes its window and controls, then takes no message ever again.
DWORD WINAPI HungThread(void* param) {
    auto* start = static_cast<HungStart*>(param);
    const HWND w = TopLevel(start->cls, L"hung dialog", 650, 100);
    Child(w, L"Edit", L"stuck box", WS_VISIBLE | WS_BORDER, 201, 10, 10, 200, 24);
    Child(w, L"Button", L"Stuck", WS_VISIBLE | BS_PUSHBUTTON, 202, 220, 10, 80, 24);
    Child(w, L"Edit", L"stuck too", WS_VISIBLE | WS_BORDER, 203, 10, 40, 200, 24);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    start->window = w;
    SetEvent(start->made);
    Sleep(INFINITE);
    return 0;
}

void Say(const std::string& line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::string Decimal(HWND w) { return std::to_string(reinterpret_cast<UINT_PTR>(w)); }

}  // namespace

int WINAPI WinMain(HINSTANCE self, HINSTANCE, LPSTR, int) {
    instance = self;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 2;
    const std::wstring stem = argv[1];
    const bool withTemplate = argc > 2 && std::wstring(argv[2]) == L"template";
    LocalFree(argv);

    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&icc)) return 3;
    if (!Register(stem + L"Dialog", DialogProc) || !Register(stem + L"Panel", DefWindowProcW) ||
        !Register(stem + L"Pad", PadProc) || !Register(stem + L"Hung", DefWindowProcW))
        return 3;

    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts to it
    const HWND dialog = MakeDialog(stem);
    HungStart start{stem + L"Hung", CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    const HANDLE thread = CreateThread(nullptr, 0, HungThread, &start, 0, nullptr);
    if (!dialog || !start.made || !thread || WaitForSingleObject(start.made, 20000) != WAIT_OBJECT_0 || !start.window)
        return 4;
    CloseHandle(thread);
    const HWND fromTemplate = withTemplate ? MakeTemplateDialog() : nullptr;
    if (withTemplate && !fromTemplate) return 5;
    Say("ready " + Decimal(dialog) + " " + Decimal(start.window) + (withTemplate ? " " + Decimal(fromTemplate) : "") +
        "\n");
    drive::QuitWhenInputEnds(GetCurrentThreadId());
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
