/*
 * Turns a stored layout into a live top-level window. LoadLayout parses the text and has the
 * layout loader create the controls and bind them to the published fields. It then calls Loaded,
 * and CreateWindows makes the window and each control's window at sizes scaled from the layout's
 * PixelsPerInch to the screen's. WindowProc finds the form through the pointer stored in the
 * window at WM_NCCREATE and passes messages to HandleMessage, which routes commands, focus,
 * resizing and destruction to the controls. Exceptions from handlers go to the one static host.
 */
#include "Form.h"

#include <algorithm>

#include "BusyCursor.h"
#include "PropertyValue.h"
#include "Win32Error.h"

namespace vcl {

namespace {
// Layout pixels a control stretched between two edges keeps at the least: a
// few lines of text and a scroll bar.
constexpr int kMinStretch = 64;

// Pairs the layout's pixels per inch with the screen's vertical one; if no screen DC is got,
// screen keeps TScale's own default.
TScale ScreenScale(int designDpi) {
    TScale scale;
    scale.design = designDpi;
    if (HDC screen = GetDC(nullptr)) {
        scale.screen = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    return scale;
}
}  // namespace

TForm::TForm(const char* className, const TPublished& published)
    : className_(className), published_(published) {}

TForm::~TForm() { Unload(); }

void TForm::Unload() {
    controls_.clear();
    if (handle_) DestroyWindow(handle_);
    handle_ = nullptr;
}

void TForm::LoadLayout() {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, className_, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!resource) ThrowLastError(std::string("FindResourceA(") + className_ + ")");
    HGLOBAL data = LoadResource(module, resource);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) ThrowLastError(std::string("LoadResource(") + className_ + ")");
    LoadLayout(std::string_view(static_cast<const char*>(bytes), SizeofResource(module, resource)));
}

void TForm::LoadLayout(std::string_view text) {
    try {
        // Order matters: components and field bindings exist before Loaded runs, and windows are
        // made only after it, so Loaded sees every component but no window yet.
        controls_ = LoadFormLayout(*this, ParseFormFile(text));
        Loaded();
        CreateWindows(ScreenScale(PixelsPerInch));
    } catch (...) {
        // No field may point at a component that is gone.
        for (const TPublishedField& field : published_.fields) field.bind(*this, nullptr);
        Unload();
        throw;
    }
}

TNotifyEvent TForm::MethodAddress(const std::string& name) {
    for (const TPublishedMethod& method : published_.methods)
        if (SameText(name, method.name.c_str())) return method.bind(*this);
    return {};
}

void TForm::SetProperty(const FormProperty& p) {
    const std::string& n = p.name;
    if (SameText(n, "Left")) Left = AsInteger(p);
    else if (SameText(n, "Top")) Top = AsInteger(p);
    else if (SameText(n, "Width")) Width = AsInteger(p);
    else if (SameText(n, "Height")) Height = AsInteger(p);
    else if (SameText(n, "Caption")) Caption = AsString(p);
    else if (SameText(n, "Color"))
        Color = AsEnum(p, {{"clBtnFace", COLOR_BTNFACE}, {"clWindow", COLOR_WINDOW}, {"clWhite", COLOR_WINDOW}});
    else if (SameText(n, "PixelsPerInch")) {
        PixelsPerInch = AsInteger(p);
        // Checked after storing; the EFormError carries the property's line, and 96 stays when the
        // layout has no PixelsPerInch.
        if (PixelsPerInch < 24 || PixelsPerInch > 960) throw EFormError(p.line, "PixelsPerInch is out of range");
    }
    else if (SameText(n, "Font.Name")) Font.Name = AsString(p);
    else if (SameText(n, "Font.Height")) Font.Height = AsInteger(p);
    else if (SameText(n, "Font.Charset"))
        Font.Charset = static_cast<BYTE>(
            AsEnum(p, {{"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"ANSI_CHARSET", ANSI_CHARSET}}));
    // Checked, not kept: the controls draw their text in the system's colour.
    else if (SameText(n, "Font.Color"))
        AsEnum(p, {{"clWindowText", COLOR_WINDOWTEXT}, {"clBtnText", COLOR_BTNTEXT}});
    else if (SameText(n, "Font.Style")) {
        // Styles only switch flags on, so a style left out of the set keeps the TFont default of
        // false; an unknown name fails with the property's line.
        for (const std::string& style : AsSet(p)) {
            if (SameText(style, "fsBold")) Font.Bold = true;
            else if (SameText(style, "fsItalic")) Font.Italic = true;
            else if (SameText(style, "fsUnderline")) Font.Underline = true;
            else if (SameText(style, "fsStrikeOut")) Font.StrikeOut = true;
            else throw EFormError(p.line, "unknown font style " + style);
        }
    }
    // Kept by the layout for its designer; nothing to do at run time.
    else if (SameText(n, "TextHeight")) AsInteger(p);
    else if (SameText(n, "OldCreateOrder")) AsBoolean(p);
    else ThrowUnknownProperty(p, className_);
}

bool TForm::BindField(const TPublishedField& field, TControl* component) { return field.bind(*this, component); }

// Registers the class once per process: a later form of the same class, or a reload, finds it and
// keeps the first registration's icon and background colour.
void TForm::RegisterWindowClass() {
    WNDCLASSA wc = {};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (GetClassInfoA(instance, className_, &wc)) return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "MAINICON");
    if (!wc.hIcon) wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A system colour index plus one is how Win32 names a system-colour brush, e.g. COLOR_BTNFACE
    // + 1.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(Color + 1));
    wc.lpszClassName = className_;
    if (!RegisterClassA(&wc)) ThrowLastError(std::string("RegisterClassA(") + className_ + ")");
}

void TForm::CreateWindows(const TScale& scale) {
    RegisterWindowClass();
    fontHandle_ = FontHandle(Font, scale(Font.Height));
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, className_, Caption.c_str(),
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, scale(Left), scale(Top),
                                  scale(Width), scale(Height), nullptr, nullptr, GetModuleHandleA(nullptr),
                                  this);
    if (!window) ThrowLastError(std::string("CreateWindowExA(") + className_ + ")");
    // handle_ was set at WM_NCCREATE.
    RECT client;
    GetClientRect(handle_, &client);
    // Measured after creation, so it is the client area the scaled outer size leaves; until it is
    // set, WM_SIZE and WM_GETMINMAXINFO skip their control work.
    designedClient_ = {client.right, client.bottom};
    minStretch_ = scale(kMinStretch);
    // Control ids count up from 100 in layout order; WM_COMMAND finds controls by window handle,
    // not by id.
    int id = 100;
    for (const auto& control : controls_) control->CreateHandle(handle_, id++, scale, fontHandle_.Get());

    // Tab goes through the controls in TabOrder, which the dialog manager
    // takes from the windows' Z order.
    std::vector<TControl*> tabbed;
    for (const auto& control : controls_)
        if (control->TabOrder >= 0) tabbed.push_back(control.get());
    // stable_sort keeps layout order among equal TabOrder values; controls with a negative
    // TabOrder are left out of the reordering.
    std::stable_sort(tabbed.begin(), tabbed.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    HWND after = HWND_TOP;
    for (TControl* control : tabbed) {
        // Each control is placed just below the one before it, so the Z order from the top follows
        // TabOrder; TabOrder 0, 1, 2 end up first, second and third.
        SetWindowPos(control->Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = control->Handle();
    }
    if (!tabbed.empty()) focus_ = tabbed.front();
}

void TForm::Show(int showCommand) {
    ShowWindow(handle_, showCommand);
    UpdateWindow(handle_);
}

// Only a root window whose window procedure is WindowProc holds a TForm pointer in GWLP_USERDATA;
// any other window yields null rather than a misread pointer.
TForm* TForm::Owning(HWND window) {
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    if (!root || GetWindowLongPtrA(root, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(WindowProc)) return nullptr;
    return reinterpret_cast<TForm*>(GetWindowLongPtrA(root, GWLP_USERDATA));
}

bool TForm::TranslateShortCut(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !handle_) return false;
    if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0) return false;
    // A held Ctrl+key does its deed once. Outside the window procedure: its
    // failure is told here, as an event handler's is.
    if (GetKeyState(VK_CONTROL) < 0) {
        // Bit 30 of lParam is set when the key was already down, i.e. an auto-repeat.
        if (msg.lParam & (1 << 30)) return false;
        try {
            return ControlKey(static_cast<WORD>(msg.wParam));
        } catch (...) {
            HandleException(std::current_exception());
            return true;
        }
    }
    for (const auto& control : controls_) {
        HWND window = control->Handle();
        // The first control in layout order that has a window, accepts the key in IsShortCut and
        // is enabled takes the key.
        if (!window || !control->IsShortCut(static_cast<WORD>(msg.wParam)) || !IsWindowEnabled(window)) continue;
        // A held key clicks once, not once per repeat queued behind a long click.
        const bool repeat = (msg.lParam & (1 << 30)) != 0;
        if (!repeat)
            SendMessageA(handle_, WM_COMMAND, MAKEWPARAM(control->Id(), BN_CLICKED), reinterpret_cast<LPARAM>(window));
        return true;
    }
    return false;
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        // Set here, during CreateWindowExA, so CreateWindows can use handle_ once that call
        // returns.
        form->handle_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE, as WM_GETMINMAXINFO does during creation, find no
    // form yet and get default handling.
    if (!form) return DefWindowProcA(window, message, wp, lp);
    if (message == WM_NCDESTROY) {
        // Last message: the pointer is cleared so nothing later reaches the form, and handle_ is
        // nulled so Unload does not destroy the window again.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        form->handle_ = nullptr;
        return DefWindowProcA(window, message, wp, lp);
    }
    // No exception may unwind through user32.
    try {
        return form->HandleMessage(message, wp, lp);
    } catch (...) {
        HandleException(std::current_exception());
        return 0;
    }
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
    case WM_COMMAND:
        // lp holds the sending control's window; menu and accelerator commands carry zero and go
        // to default handling.
        if (lp) {
            for (const auto& control : controls_)
                if (control->Handle() == reinterpret_cast<HWND>(lp)) {
                    TBusyCursor busy;
                    control->Command(HIWORD(wp));
                    return 0;
                }
        }
        break;
    case WM_ACTIVATE:
        // On leaving, remember which control had focus; a focus outside the form's controls leaves
        // focus_ as it was.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            for (const auto& control : controls_)
                if (focus && control->Handle() == focus) focus_ = control.get();
        } else if (focus_ && focus_->Handle()) {
            SetFocus(focus_->Handle());
            // Returning 0 keeps DefWindowProc from putting focus on the form window itself.
            return 0;
        }
        break;
    case WM_SIZE:
        // A minimised form keeps its controls' places; the new client width and height come in the
        // low and high words of lp.
        if (wp != SIZE_MINIMIZED && designedClient_.cx > 0)
            for (const auto& control : controls_)
                control->ParentResized(designedClient_, SIZE{LOWORD(lp), HIWORD(lp)});
        return 0;
    case WM_GETMINMAXINFO:
        // The smallest client is the largest width and height any control asks for, grown by
        // AdjustWindowRectEx into a whole window with this style and no menu; needs of 200x120 and
        // 150x180 give a 200x180 client.
        if (designedClient_.cx > 0) {
            RECT smallest = {0, 0, 0, 0};
            for (const auto& control : controls_) {
                const SIZE need = control->SmallestParentClient(designedClient_, minStretch_);
                smallest.right = std::max(smallest.right, need.cx);
                smallest.bottom = std::max(smallest.bottom, need.cy);
            }
            AdjustWindowRectEx(&smallest, static_cast<DWORD>(GetWindowLongA(handle_, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongA(handle_, GWL_EXSTYLE)));
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize = {smallest.right - smallest.left, smallest.bottom - smallest.top};
            return 0;
        }
        break;
    case WM_DESTROY:
        // Controls give up their windows before the host learns the form is gone; the message then
        // still reaches DefWindowProcA.
        for (const auto& control : controls_) control->DestroyHandle();
        if (host_) host_->FormDestroyed(*this);
        break;
    }
    return DefWindowProcA(handle_, message, wp, lp);
}

}  // namespace vcl
