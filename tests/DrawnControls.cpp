// Helper process: a window that draws its own controls and answers
// WM_GETOBJECT with its own accessibility tree, as the toolkits that draw
// their controls do. Children as objects and as simple ids, three levels; a
// button that records its presses, a check box that toggles, a disabled
// button, a text field that takes a value, a list whose items select.
// Arguments: TITLE, then any of "late MS" (a button "Late" appears after MS,
// and a real child button "Late child"; with "again", a press takes "Late"
// away and it comes back MS later),
// "hang" (stops answering after its first answer), "many" (1,000 elements
// more), "hostile" (a link whose name holds quotes, $, %, a backtick and a
// line break), "named HEX" (a push button whose name is that UTF-8 text in
// hex). Prints "ready HWND", then a line for each thing done to it.
#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "StandardInput.h"

namespace {

HWND g_window = nullptr;
bool g_hang = false;
bool g_again = false;
UINT g_lateMs = 0;
constexpr UINT kLateGoes = WM_APP + 2;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Utf8(const std::wstring& text) {
    std::string bytes(text.size() * 3 + 1, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0],
                                      static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(n > 0 ? n : 0);
    return bytes;
}

struct Node {
    std::wstring name, value, action;
    long role = ROLE_SYSTEM_CLIENT;
    unsigned long state = 0;
    RECT rect = {};  // in the window's client area
    bool object = false;  // its own IAccessible; else a simple child id of its parent
    bool takesValue = false;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> kids;
    IAccessible* accessible = nullptr;

    Node* Add(const wchar_t* n, long r, bool asObject, RECT place) {
        kids.push_back(std::make_unique<Node>());
        Node* kid = kids.back().get();
        kid->name = n;
        kid->role = r;
        kid->object = asObject;
        kid->rect = place;
        kid->parent = this;
        return kid;
    }
};

Node g_root;

BSTR Text(const std::wstring& text) { return text.empty() ? nullptr : SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

class Accessible : public IAccessible {
public:
    explicit Accessible(Node* node) : node_(node) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // lives with the node

    // IDispatch: not for scripts.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        *parent = nullptr;
        if (!node_->parent) return S_FALSE;
        *parent = Of(node_->parent);
        (*parent)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        *count = static_cast<long>(node_->kids.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        *out = nullptr;
        Node* kid = Kid(child);
        if (!kid || kid == node_) return E_INVALIDARG;
        if (!kid->object) return S_FALSE;
        *out = Of(kid);
        (*out)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override { return TextOf(child, &Node::name, out); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override { return TextOf(child, &Node::value, out); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        *out = nullptr;
        return Kid(child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        Node* kid = Kid(child);
        if (!kid) return E_INVALIDARG;
        out->vt = VT_I4;
        out->lVal = kid->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        Node* kid = Kid(child);
        if (!kid) return E_INVALIDARG;
        out->vt = VT_I4;
        out->lVal = static_cast<long>(kid->state);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override {
        *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        *out = nullptr;
        Node* kid = Kid(child);
        if (!kid) return E_INVALIDARG;
        if (kid->role != ROLE_SYSTEM_PUSHBUTTON || kid->name != L"Save now") return S_FALSE;
        *out = Text(L"Alt+S");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        out->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        out->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return TextOf(child, &Node::action, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        Node* kid = Kid(child);
        if (!kid) return E_INVALIDARG;
        if (flags & SELFLAG_TAKEFOCUS) {
            Clear(g_root, STATE_SYSTEM_FOCUSED);
            kid->state |= STATE_SYSTEM_FOCUSED;
            Say("focused " + Utf8(kid->name));
        }
        if (flags & SELFLAG_TAKESELECTION) {
            if (kid->parent)
                for (auto& sibling : kid->parent->kids) sibling->state &= ~STATE_SYSTEM_SELECTED;
            kid->state |= STATE_SYSTEM_SELECTED;
            Say("selected " + Utf8(kid->name));
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
        Node* kid = Kid(child);
        if (!kid) return E_INVALIDARG;
        POINT corner = {kid->rect.left, kid->rect.top};
        ClientToScreen(g_window, &corner);
        *x = corner.x;
        *y = corner.y;
        *w = kid->rect.right - kid->rect.left;
        *h = kid->rect.bottom - kid->rect.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* out) override {
        out->vt = VT_EMPTY;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        POINT point = {x, y};
        ScreenToClient(g_window, &point);
        out->vt = VT_EMPTY;
        if (!PtInRect(&node_->rect, point)) return S_FALSE;
        for (std::size_t i = 0; i < node_->kids.size(); ++i) {
            Node* kid = node_->kids[i].get();
            if (!PtInRect(&kid->rect, point)) continue;
            if (kid->object) {
                out->vt = VT_DISPATCH;
                out->pdispVal = Of(kid);
                out->pdispVal->AddRef();
            } else {
                out->vt = VT_I4;
                out->lVal = static_cast<long>(i + 1);
            }
            return S_OK;
        }
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        Node* kid = Kid(child);
        if (!kid) return E_INVALIDARG;
        if (kid->action.empty()) return DISP_E_MEMBERNOTFOUND;
        if (kid->role == ROLE_SYSTEM_CHECKBUTTON) {
            kid->state ^= STATE_SYSTEM_CHECKED;
            kid->action = (kid->state & STATE_SYSTEM_CHECKED) ? L"Uncheck" : L"Check";
            Say(std::string((kid->state & STATE_SYSTEM_CHECKED) ? "checked " : "unchecked ") + Utf8(kid->name));
        } else {
            Say("pressed " + Utf8(kid->name));
            if (g_again && kid->name == L"Late") PostMessageW(g_window, kLateGoes, 0, 0);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        Node* kid = Kid(child);
        if (!kid) return E_INVALIDARG;
        if (!kid->takesValue) return E_NOTIMPL;
        kid->value.assign(value ? value : L"", value ? SysStringLen(value) : 0);
        Say("value " + Utf8(kid->value));
        return S_OK;
    }

    static IAccessible* Of(Node* node) {
        if (!node->accessible) node->accessible = new Accessible(node);
        return node->accessible;
    }

private:
    // CHILDID_SELF: this node; 1..n: a simple child (an object child is asked as itself).
    Node* Kid(const VARIANT& child) const {
        if (child.vt != VT_I4) return nullptr;
        if (child.lVal == CHILDID_SELF) return node_;
        if (child.lVal < 1 || child.lVal > static_cast<long>(node_->kids.size())) return nullptr;
        Node* kid = node_->kids[static_cast<std::size_t>(child.lVal - 1)].get();
        return kid;
    }
    HRESULT TextOf(const VARIANT& child, std::wstring Node::*field, BSTR* out) const {
        *out = nullptr;
        Node* kid = Kid(child);
        if (!kid) return E_INVALIDARG;
        if ((kid->*field).empty()) return S_FALSE;
        *out = Text(kid->*field);
        return S_OK;
    }
    static void Clear(Node& node, unsigned long state) {
        node.state &= ~state;
        for (auto& kid : node.kids) Clear(*kid, state);
    }

    Node* node_;
    ULONG refs_ = 1;
};

RECT Box(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

void BuildTree(bool many, bool hostile, const std::wstring& named) {
    g_root.name = L"Drawn controls";
    g_root.role = ROLE_SYSTEM_CLIENT;
    g_root.object = true;
    g_root.state = STATE_SYSTEM_FOCUSABLE;
    g_root.rect = Box(0, 0, 600, 400);
    Node* save = g_root.Add(L"Save now", ROLE_SYSTEM_PUSHBUTTON, false, Box(10, 10, 100, 30));
    save->action = L"Press";
    save->state = STATE_SYSTEM_FOCUSABLE;
    Node* remember = g_root.Add(L"Remember me", ROLE_SYSTEM_CHECKBUTTON, false, Box(120, 10, 120, 30));
    remember->action = L"Check";
    remember->state = STATE_SYSTEM_FOCUSABLE;
    Node* remove = g_root.Add(L"Delete", ROLE_SYSTEM_PUSHBUTTON, false, Box(250, 10, 100, 30));
    remove->action = L"Press";
    remove->state = STATE_SYSTEM_UNAVAILABLE;
    Node* field = g_root.Add(L"Your name", ROLE_SYSTEM_TEXT, true, Box(10, 50, 200, 24));
    field->takesValue = true;
    field->state = STATE_SYSTEM_FOCUSABLE;
    Node* list = g_root.Add(L"Colours", ROLE_SYSTEM_LIST, true, Box(10, 90, 150, 90));
    for (const wchar_t* colour : {L"Red", L"Green", L"Blue"}) {
        const int row = static_cast<int>(list->kids.size());
        list->Add(colour, ROLE_SYSTEM_LISTITEM, false, Box(10, 90 + 30 * row, 150, 30))->state =
            STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    }
    Node* options = g_root.Add(L"Options", ROLE_SYSTEM_GROUPING, true, Box(300, 90, 250, 150));
    Node* advanced = options->Add(L"Advanced", ROLE_SYSTEM_GROUPING, true, Box(310, 120, 230, 100));
    advanced->Add(L"Deep", ROLE_SYSTEM_PUSHBUTTON, false, Box(320, 150, 100, 30))->action = L"Press";
    // A second item of the same role and name: only its path tells it apart.
    advanced->Add(L"Red", ROLE_SYSTEM_LISTITEM, false, Box(430, 150, 100, 30));
    // A name no line, command or selector may be broken by.
    if (hostile) g_root.Add(L"Say \"hi\" $(calc) `%PATH%\r\nqvlist : forged", ROLE_SYSTEM_LINK, false, Box(0, 200, 100, 20));
    if (!named.empty()) g_root.Add(named.c_str(), ROLE_SYSTEM_PUSHBUTTON, false, Box(120, 300, 200, 30))->action = L"Press";
    if (!many) return;
    Node* big = g_root.Add(L"Many", ROLE_SYSTEM_LIST, true, Box(0, 250, 600, 150));
    for (int g = 1; g <= 10; ++g) {
        Node* group = big->Add((L"Group " + std::to_wstring(g)).c_str(), ROLE_SYSTEM_GROUPING, true, Box(0, 250, 600, 150));
        for (int i = 1; i <= 99; ++i)
            group->Add((L"Item " + std::to_wstring(g) + L"." + std::to_wstring(i)).c_str(), ROLE_SYSTEM_LISTITEM,
                       false, Box(0, 250, 600, 150));
    }
}

constexpr UINT_PTR kLateTimer = 1;
constexpr UINT kStopAnswering = WM_APP + 1;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    try {
        switch (message) {
        case WM_GETOBJECT:
            if (static_cast<LONG>(lp) == static_cast<LONG>(OBJID_CLIENT)) {
                if (g_hang) PostMessageW(window, kStopAnswering, 0, 0);
                return LresultFromObject(__uuidof(IAccessible), wp, Accessible::Of(&g_root));
            }
            break;
        case kStopAnswering:
            Say("stopped answering");
            Sleep(120000);
            return 0;
        case kLateGoes:
            // A simple child, no object of its own: nothing holds it.
            for (auto it = g_root.kids.begin(); it != g_root.kids.end(); ++it)
                if ((*it)->name == L"Late") {
                    g_root.kids.erase(it);
                    break;
                }
            NotifyWinEvent(EVENT_OBJECT_REORDER, window, OBJID_CLIENT, CHILDID_SELF);
            Say("gone");
            SetTimer(window, kLateTimer, g_lateMs, nullptr);
            return 0;
        case WM_TIMER:
            if (wp == kLateTimer) {
                KillTimer(window, kLateTimer);
                g_root.Add(L"Late", ROLE_SYSTEM_PUSHBUTTON, false, Box(400, 10, 100, 30))->action = L"Press";
                NotifyWinEvent(EVENT_OBJECT_REORDER, window, OBJID_CLIENT, CHILDID_SELF);
                // A real control late too, for the wait for a control.
                static bool childMade = false;
                if (!childMade) {
                    childMade = true;
                    if (!CreateWindowExW(0, L"BUTTON", L"Late child", WS_CHILD | WS_VISIBLE, 400, 300, 150, 30, window,
                                         nullptr, GetModuleHandleW(nullptr), nullptr))
                        Say("CreateWindowEx failed: " + std::to_string(GetLastError()));
                }
                Say("late");
                return 0;
            }
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            for (auto& kid : g_root.kids) {
                Rectangle(dc, kid->rect.left, kid->rect.top, kid->rect.right, kid->rect.bottom);
                DrawTextW(dc, kid->name.c_str(), -1, &kid->rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        }
    } catch (...) {
        return 0;
    }
    return DefWindowProcW(window, message, wp, lp);
}

std::wstring FromHex(const std::wstring& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::wcstoul(hex.substr(i, 2).c_str(), nullptr, 16));
    std::wstring text(bytes.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                      static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv || count < 2) return 2;
    const std::wstring title = argv[1];
    UINT lateMs = 0;
    bool many = false, hostile = false;
    std::wstring named;
    for (int i = 2; i < count; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"hang") g_hang = true;
        if (arg == L"many") many = true;
        if (arg == L"hostile") hostile = true;
        if (arg == L"named" && i + 1 < count) named = FromHex(argv[++i]);
        if (arg == L"again") g_again = true;
        if (arg == L"late" && i + 1 < count) lateMs = static_cast<UINT>(std::wcstoul(argv[++i], nullptr, 10));
    }
    OleInitialize(nullptr);
    BuildTree(many, hostile, named);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    const std::wstring className = title + L"Class";
    wc.lpszClassName = className.c_str();
    if (!RegisterClassW(&wc)) {
        Say("RegisterClass failed: " + std::to_string(GetLastError()));
        return 1;
    }
    RECT frame = {0, 0, 600, 400};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    g_window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 40, 40, frame.right - frame.left,
                               frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!g_window) {
        Say("CreateWindowEx failed: " + std::to_string(GetLastError()));
        return 1;
    }
    ShowWindow(g_window, SW_SHOWNOACTIVATE);
    UpdateWindow(g_window);
    g_lateMs = lateMs;
    if (lateMs) SetTimer(g_window, kLateTimer, lateMs, nullptr);
    // Its starter closing our input is the sign to end.
    drive::QuitWhenInputEnds(GetCurrentThreadId());
    Say("ready " + std::to_string(reinterpret_cast<UINT_PTR>(g_window)));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    OleUninitialize();
    return 0;
}
