// The helper process with a dialog of real controls (tests/ControlDialog.cpp).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ChildProcess.h"

namespace test {

class ControlDialogProcess {
public:
    enum class Windows { Made, AndFromTemplate };
    // Windows::AndFromTemplate: the dialog from a template too.
    explicit ControlDialogProcess(Windows windows = Windows::Made);
    // Its class names start with this.
    const std::string& Stem() const { return stem_; }
    HWND Dialog() const { return dialog_; }
    // The window whose controls' thread takes no messages.
    HWND Hung() const { return hung_; }
    // The dialog the dialog manager made from a template, if asked for.
    HWND FromTemplate() const { return fromTemplate_; }
    DWORD Id() const { return child_.Id(); }
    // The control of the dialog (or of the hung window, or of the one from
    // the template) with that id, at any depth.
    HWND Control(int id) const;

private:
    std::string stem_;
    drive::ChildProcess child_;
    HWND dialog_ = nullptr, hung_ = nullptr, fromTemplate_ = nullptr;
};

// The control's text as the platform gives it to another process.
std::wstring PlatformText(HWND control);

// A top-level window's title, read without a message as another process's.
std::string Title(HWND window);

// Posted messages take effect when the helper gets to them: whether `shows`
// turns true within the time a loaded machine needs (15 s).
bool Eventually(const std::function<bool()>& shows);

}  // namespace test
