// A top-level window built from a stored layout. Its window class is named
// after the form's type, so the main window's class is "TForm1".
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Control.h"
#include "Font.h"
#include "FormLoader.h"
#include "Object.h"
#include "Published.h"

namespace vcl {

class TForm;

// What a form hands on to the program it runs in: the application sets itself
// here, so a form needs to know nothing of it.
class TFormHost {
public:
    // An exception that left one of the form's event handlers (no exception
    // may unwind through user32); the form goes on.
    virtual void HandleException(std::exception_ptr error) noexcept = 0;
    // The form's window is being destroyed.
    virtual void FormDestroyed(const TForm& form) noexcept = 0;

protected:
    ~TFormHost() = default;
};

class TForm : public TObject, private TLayoutTarget {
public:
    TForm(const char* className, const TPublished& published);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    std::string Name, Caption;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int PixelsPerInch = 96;
    int Color = COLOR_BTNFACE;  // a system colour index
    TFont Font;

    const char* ClassName() const { return className_; }
    HWND Handle() const { return handle_; }
    const TPublished& Published() const { return published_; }
    // The published handler of that name bound to this form; empty if none.
    TNotifyEvent MethodAddress(const std::string& name) override;
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

    // From the exe's RCDATA resource named after the class, or from text.
    // Throws EFormError naming the line, or a Win32 failure; a form that
    // failed to load keeps no window and no component.
    void LoadLayout();
    void LoadLayout(std::string_view text);

    void Show(int showCommand = SW_SHOWNORMAL);

    // The form whose window is, or holds, this one; null for other windows.
    static TForm* Owning(HWND window);
    // A key press that stands for a click on one of the form's controls is
    // handled as that click; false for every other message.
    bool TranslateShortCut(const MSG& msg);

    // Ctrl and that key, pressed in the form: true when the form did
    // something for it, which no control then gets.
    virtual bool ControlKey(WORD /*key*/) { return false; }

    // One host for every form; null: exceptions from event handlers are
    // dropped.
    static void SetHost(TFormHost* host) { host_ = host; }
    // An exception that left an event handler of a form or of one of its
    // controls, to the host; the caller goes on.
    static void HandleException(std::exception_ptr error) noexcept {
        if (host_) host_->HandleException(error);
    }

    // Called once the layout's components exist and are bound to the form's
    // fields, before their windows are made: the place for what the layout
    // cannot say (a control's context menu, say).
    virtual void Loaded() {}

private:
    // What the layout loader fills in.
    const char* LayoutClassName() const override { return className_; }
    const TPublished& LayoutTable() const override { return published_; }
    void SetName(const std::string& name) override { Name = name; }
    void SetProperty(const FormProperty& p) override;
    bool BindField(const TPublishedField& field, TControl* component) override;

    void CreateWindows(const TScale& scale);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
    LRESULT HandleMessage(UINT message, WPARAM wp, LPARAM lp);
    void RegisterWindowClass();
    void Unload();

    const char* className_;
    const TPublished& published_;
    HWND handle_ = nullptr;
    // Given back when the form is activated again; a control, not its window,
    // since a control may get a new window (the memo, for its scroll bars).
    TControl* focus_ = nullptr;
    // The client area the layout was made for; anchored controls measure
    // their places from it.
    SIZE designedClient_ = {};
    int minStretch_ = 0;
    FontHandle fontHandle_;
    std::vector<std::unique_ptr<TControl>> controls_;

    static inline TFormHost* host_ = nullptr;
};

}  // namespace vcl
