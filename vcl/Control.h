// A control on a form: its layout values, and the child window made from them.
#pragma once

#include <windows.h>

#include <string>

#include "Anchors.h"
#include "FormFile.h"
#include "Object.h"

namespace vcl {

class TPopupMenu;

// Layout pixels are at 96 per inch; the screen may have more.
struct TScale {
    int screen = 96, design = 96;
    int operator()(int v) const { return MulDiv(v, screen, design); }
};

class TControl : public TObject {
public:
    explicit TControl(const char* className) : className_(className) {}
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    std::string Name;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int TabOrder = -1;  // -1: takes no focus by Tab
    std::string Caption;
    TAnchors Anchors = akLeft | akTop;
    // What a screen reader calls the control; empty: the platform's name,
    // which is the window text.
    std::string AccessibleName;
    // Shown instead of the window's own context menu. Set before the window
    // is made (a form's Loaded); not owned.
    TPopupMenu* PopupMenu = nullptr;

    const char* ClassName() const { return className_; }
    HWND Handle() const { return handle_; }

    // From the layout, before the window exists. Unknown names throw EFormError.
    virtual void SetProperty(const FormProperty& p);
    virtual void SetEvent(const FormProperty& p, TNotifyEvent handler);

    void CreateHandle(HWND parent, int id, const TScale& scale, HFONT font);
    // Before the parent goes: a child window dies with its parent, and a
    // handle kept after that could name some other window later.
    void DestroyHandle();
    // A WM_COMMAND notification from this control's window.
    virtual void Command(WORD /*code*/) {}
    int Id() const { return id_; }
    // True when a press of this virtual key stands for a click on the control.
    virtual bool IsShortCut(WORD /*key*/) const { return false; }

    // Follows its anchors into the parent's client area of the given size.
    void ParentResized(SIZE designedClient, SIZE client);
    // The parent's smallest client area that still shows the control.
    SIZE SmallestParentClient(SIZE designedClient, int minStretch) const;

protected:
    virtual const char* WindowClass() const = 0;
    virtual DWORD Style() const = 0;
    virtual DWORD ExStyle() const { return 0; }
    virtual std::string InitialText() const { return Caption; }
    virtual void HandleCreated() {}
    // Where a context menu asked for from the keyboard shows, in screen
    // pixels: the middle of the control unless it knows better.
    virtual POINT KeyboardPopupPoint() const;

    // A new window with the current Style, carrying over text, font, ID,
    // place and tab position: some styles only take effect at creation.
    void RecreateHandle();

private:
    // visible: WS_VISIBLE or 0.
    void MakeWindow(const std::string& text, RECT bounds, DWORD visible);
    // The window's rectangle in its parent's client coordinates.
    RECT PlaceInParent() const;
    static LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
    void ShowPopupMenu(LPARAM lp);

    const char* className_;
    HWND handle_ = nullptr;
    HWND parent_ = nullptr;
    int id_ = 0;
    HFONT font_ = nullptr;
    RECT designed_ = {};  // its place when the window was made, anchors measure from here
    WNDPROC platformProc_ = nullptr;  // when the control answers for its name or menu
};

}  // namespace vcl
