// Helper process for tests: real message boxes, dialogs and windows opened on
// a schedule, each on a thread of its own (so several boxes are open at
// once), and a record on standard output of what became of each. Each line
// of standard input is followed as it is read; MS counts from then.
//   at MS box NAME [hang] BUTTONS<TAB>TITLE<TAB>TEXT
//        a MessageBoxW; BUTTONS: ok okcancel yesno yesnocancel retrycancel
//        abortretryignore
//   at MS window NAME [hang] CLASS<TAB>TITLE
//        a window shown without activation; it closes when asked
//   at MS refuser NAME [hang] CLASS<TAB>TITLE
//        a window that stays whatever close request it gets, as one asking
//        whether to save does
//   at MS latebutton NAME [hang] LATE<TAB>TITLE
//        a dialog the dialog manager makes from a template (class #32770),
//        holding a static; its button "Later" comes LATE ms after it opened
//   hang: the thread stops taking messages once its window is up, as a hung
//   program's does: the window stays and answers nothing.
// The record, a line each, ms since the helper started first (NAME has no
// spaces; handles in decimal):
//   MS open NAME HANDLE      up, with its controls (for a box, after its
//                            WM_INITDIALOG)
//   MS button NAME HANDLE    the late button came
//   MS asked NAME N HOW      the Nth request to close it (HOW: WM_CLOSE or
//                            SC_CLOSE, whichever came)
//   MS answer NAME ID        the box or dialog ended with that button: IDOK,
//                            IDCANCEL, IDYES, IDNO, ... or LATER
//   MS destroyed NAME
//   MS bad LINE              a line it could not follow, or bad NAME...: an
//                            item it could not make
// Ends with every window once its input is closed, after "MS end".
#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "StandardInput.h"

namespace {

constexpr int kLater = 1000;
constexpr UINT_PTR kHangTimer = 0x5151, kLateTimer = 0x5152;

const ULONGLONG started = GetTickCount64();
std::mutex recordLock;

// One line of the record; threads write whole lines.
void Record(const std::string& text) {
    const std::string line = std::to_string(GetTickCount64() - started) + " " + text + "\n";
    const std::lock_guard<std::mutex> lock(recordLock);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// The body of a procedure the platform calls: nothing may unwind through it.
template <class Body>
auto Guarded(Body body) noexcept -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        ExitProcess(7);  // a record with a line missing would mislead
    }
}

std::wstring Wide(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int size = static_cast<int>(utf8.size());
    text.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &text[0], size)));
    return text;
}

std::string Decimal(HWND window) { return std::to_string(reinterpret_cast<UINT_PTR>(window)); }

std::string ButtonName(INT_PTR id) {
    switch (id) {
    case IDOK: return "IDOK";
    case IDCANCEL: return "IDCANCEL";
    case IDABORT: return "IDABORT";
    case IDRETRY: return "IDRETRY";
    case IDIGNORE: return "IDIGNORE";
    case IDYES: return "IDYES";
    case IDNO: return "IDNO";
    case IDTRYAGAIN: return "IDTRYAGAIN";
    case IDCONTINUE: return "IDCONTINUE";
    case kLater: return "LATER";
    }
    return std::to_string(id);
}

enum class Kind { Box, Window, Refuser, LateButton };

struct Item {
    Kind kind = Kind::Window;
    std::string name;
    bool hang = false;
    DWORD delay = 0;
    UINT buttons = MB_OK;  // a box's
    DWORD lateMs = 0;      // a late button's
    std::wstring cls, title, text;
    HWND window = nullptr;
    WNDPROC boxProc = nullptr;  // a box's own, under ours
    int asked = 0;
};

// Counts a request to close; true where the window refuses it.
bool Asked(Item& item, const char* how) {
    Record("asked " + item.name + " " + std::to_string(++item.asked) + " " + how);
    return item.kind == Kind::Refuser;
}

// Closes the window as its own answer to WM_CLOSE would.
void CloseAsAsked(Item& item) {
    switch (item.kind) {
    case Kind::Box: CallWindowProcW(item.boxProc, item.window, WM_CLOSE, 0, 0); break;
    case Kind::LateButton: EndDialog(item.window, IDCANCEL); break;
    case Kind::Window:
    case Kind::Refuser: DestroyWindow(item.window); break;
    }
}

// What reaches any of our windows, counted where it asks it to close; true
// where the message is taken here: refused, or an SC_CLOSE closed at once,
// not through the WM_CLOSE it would bring and so be counted twice.
bool CloseRequest(Item& item, UINT message, WPARAM wp) {
    if (message == WM_CLOSE) return Asked(item, "WM_CLOSE");
    if (message == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
        if (!Asked(item, "SC_CLOSE")) CloseAsAsked(item);
        return true;
    }
    if (message == WM_DESTROY) Record("destroyed " + item.name);
    return false;
}

void CALLBACK Hang(HWND, UINT, UINT_PTR, DWORD) { Sleep(INFINITE); }

// The window is up: said, and the thread hangs from its next message if told to.
void Opened(Item& item, HWND window) {
    item.window = window;
    Record("open " + item.name + " " + Decimal(window));
    if (item.hang) SetTimer(window, kHangTimer, 0, Hang);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    return Guarded([&]() -> LRESULT {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        if (auto* item = reinterpret_cast<Item*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            item->window = window;
            if (CloseRequest(*item, message, wp)) return 0;
            if (message == WM_DESTROY) PostQuitMessage(0);
        }
        return DefWindowProcW(window, message, wp, lp);
    });
}

// On the main thread, before any window of the class: threads registering
// one class at once could each be refused.
bool Register(const std::wstring& cls) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = cls.c_str();
    return RegisterClassW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void RunWindow(Item& item) {
    const HWND w = CreateWindowExW(0, item.cls.c_str(), item.title.c_str(), WS_OVERLAPPEDWINDOW, 40, 40, 300, 150,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), &item);
    if (!w) throw std::runtime_error("no window, error " + std::to_string(GetLastError()));
    ShowWindow(w, SW_SHOWNOACTIVATE);
    Opened(item, w);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
}

// The box being made on this thread, for the hook that sees it come.
thread_local Item* boxOfThread = nullptr;

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    return Guarded([&]() -> LRESULT {
        auto* item = reinterpret_cast<Item*>(GetPropW(window, L"PromptItem"));
        if (!item) return DefDlgProcW(window, message, wp, lp);
        if (CloseRequest(*item, message, wp)) return 0;
        if (message == WM_NCDESTROY) RemovePropW(window, L"PromptItem");
        return CallWindowProcW(item->boxProc, window, message, wp, lp);
    });
}

// After the box's WM_INITDIALOG its buttons are made and laid out.
LRESULT CALLBACK AfterMessage(int code, WPARAM wp, LPARAM lp) {
    return Guarded([&] {
        const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lp);
        if (code == HC_ACTION && m->message == WM_INITDIALOG && boxOfThread && !boxOfThread->window) {
            Item& item = *boxOfThread;
            SetPropW(m->hwnd, L"PromptItem", &item);
            item.boxProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(m->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProc)));
            Opened(item, m->hwnd);
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    });
}

struct Hook {
    HHOOK hook;
    Hook() : hook(SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId())) {}
    ~Hook() {
        if (hook) UnhookWindowsHookEx(hook);
    }
};

void RunBox(Item& item) {
    boxOfThread = &item;
    const Hook hook;
    if (!hook.hook) throw std::runtime_error("no hook, error " + std::to_string(GetLastError()));
    const int id = MessageBoxW(nullptr, item.text.c_str(), item.title.c_str(), item.buttons);
    Record("answer " + item.name + " " + ButtonName(id));
}

// A DLGTEMPLATE in WORDs: the frame and one static.
class LateTemplate {
public:
    explicit LateTemplate(const std::wstring& title) {
        Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
        Dword(0);
        Add({1, 0, 0, 200, 60, 0, 0});  // one item, place and size, no menu, own class
        Text(title);
        if (words_.size() % 2) words_.push_back(0);
        Dword(WS_CHILD | WS_VISIBLE | SS_LEFT);
        Dword(0);
        Add({7, 7, 186, 10, static_cast<WORD>(-1), 0xFFFF, 0x0082});  // place, id, the static class
        Text(L"Checking for a new version...");
        words_.push_back(0);  // no creation data
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Add(std::initializer_list<WORD> words) { words_.insert(words_.end(), words); }
    void Dword(DWORD d) { Add({LOWORD(d), HIWORD(d)}); }
    void Text(const std::wstring& text) {
        words_.insert(words_.end(), text.begin(), text.end());
        words_.push_back(0);
    }
    std::vector<WORD> words_;
};

INT_PTR CALLBACK LateProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp) {
    return Guarded([&]() -> INT_PTR {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(dialog, DWLP_USER, lp);
            auto& item = *reinterpret_cast<Item*>(lp);
            SetTimer(dialog, kLateTimer, item.lateMs, nullptr);
            Opened(item, dialog);
            return TRUE;
        }
        auto* item = reinterpret_cast<Item*>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (!item) return FALSE;
        if (CloseRequest(*item, message, wp)) {
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        if (message == WM_TIMER && wp == kLateTimer) {
            KillTimer(dialog, kLateTimer);
            const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
            const HWND button = CreateWindowExW(0, L"Button", L"Later", style, 230, 60, 90, 28, dialog,
                                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLater)),
                                                GetModuleHandleW(nullptr), nullptr);
            Record("button " + item->name + " " + Decimal(button));
            return TRUE;
        }
        if (message == WM_COMMAND && (LOWORD(wp) == kLater || LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
            EndDialog(dialog, LOWORD(wp));
            return TRUE;
        }
        return FALSE;
    });
}

void RunLateButton(Item& item) {
    const LateTemplate frame(item.title);
    const INT_PTR id = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), frame.Get(), nullptr, LateProc,
                                               reinterpret_cast<LPARAM>(&item));
    Record("answer " + item.name + " " + ButtonName(id));
}

DWORD WINAPI RunItem(void* parameter) {
    Item& item = *static_cast<Item*>(parameter);
    try {
        Sleep(item.delay);
        switch (item.kind) {
        case Kind::Box: RunBox(item); break;
        case Kind::LateButton: RunLateButton(item); break;
        case Kind::Window:
        case Kind::Refuser: RunWindow(item); break;
        }
    } catch (const std::exception& e) {
        Record("bad " + item.name + ": " + e.what());
    } catch (...) {
        Record("bad " + item.name);
    }
    return 0;
}

UINT ButtonsOf(const std::string& word) {
    const struct {
        const char* word;
        UINT flags;
    } kinds[] = {{"ok", MB_OK}, {"okcancel", MB_OKCANCEL}, {"yesno", MB_YESNO}, {"yesnocancel", MB_YESNOCANCEL},
                 {"retrycancel", MB_RETRYCANCEL}, {"abortretryignore", MB_ABORTRETRYIGNORE}};
    for (const auto& k : kinds)
        if (word == k.word) return k.flags;
    return ~0u;
}

// The next word of line from at, and at past it and one space.
std::string Word(const std::string& line, std::size_t& at) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    std::string word = line.substr(at, end - at);
    at = std::min(end + 1, line.size());
    return word;
}

bool IsNumber(const std::string& word) {
    return !word.empty() && word.size() < 10 && word.find_first_not_of("0123456789") == std::string::npos;
}

// The item a line asks for; false where it cannot be read.
bool Parse(const std::string& line, Item& item) {
    std::size_t at = 0;
    if (Word(line, at) != "at") return false;
    const std::string delay = Word(line, at), kind = Word(line, at);
    item.name = Word(line, at);
    if (!IsNumber(delay) || item.name.empty()) return false;
    item.delay = std::stoul(delay);
    if (line.compare(at, 5, "hang ") == 0) {
        item.hang = true;
        at += 5;
    }
    const std::string rest = line.substr(at);
    const std::size_t tab = rest.find('\t');
    if (tab == std::string::npos) return false;
    const std::string first = rest.substr(0, tab), second = rest.substr(tab + 1);
    if (kind == "box") {
        const std::size_t tab2 = second.find('\t');
        if (tab2 == std::string::npos || (item.buttons = ButtonsOf(first)) == ~0u) return false;
        item.kind = Kind::Box;
        item.title = Wide(second.substr(0, tab2));
        item.text = Wide(second.substr(tab2 + 1));
        return true;
    }
    item.title = Wide(second);
    if (kind == "latebutton") {
        if (!IsNumber(first)) return false;
        item.kind = Kind::LateButton;
        item.lateMs = std::stoul(first);
        return true;
    }
    item.cls = Wide(first);
    if (kind == "window") item.kind = Kind::Window;
    else if (kind == "refuser") item.kind = Kind::Refuser;
    else return false;
    return !item.cls.empty();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::list<std::unique_ptr<Item>> items;  // each item's thread holds its own while the process lives
    std::string line;
    while (drive::ReadInputLine(line)) {
        if (line.empty()) continue;
        std::unique_ptr<Item> item(new Item);
        if (!Parse(line, *item) || (!item->cls.empty() && !Register(item->cls))) {
            Record("bad " + line);
            continue;
        }
        const HANDLE thread = CreateThread(nullptr, 0, RunItem, item.get(), 0, nullptr);
        if (!thread) {
            Record("bad " + line);
            continue;
        }
        CloseHandle(thread);
        items.push_back(std::move(item));
    }
    Record("end");
    // The items' threads, a hung one among them, end with the process, before
    // their items could go.
    ExitProcess(0);
}
