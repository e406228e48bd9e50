// The helper process with a dialog of real controls (tests/ControlDialog.cpp).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ChildProcess.h"

namespace test {

class ControlDialogProcess {
public:
    ControlDialogProcess();
    // Its class names start with this.
    const std::string& Stem() const { return stem_; }
    HWND Dialog() const { return dialog_; }
    // The window whose controls' thread takes no messages.
    HWND Hung() const { return hung_; }
    DWORD Id() const { return child_.Id(); }
    // The control of the dialog (or of the hung window) with that id, at any depth.
    HWND Control(int id) const;

private:
    std::string stem_;
    drive::ChildProcess child_;
    HWND dialog_ = nullptr, hung_ = nullptr;
};

// The control's text as the platform gives it to another process.
std::wstring PlatformText(HWND control);

// A top-level window's title, read without a message as another process's.
std::string Title(HWND window);

// Posted messages take effect when the helper gets to them: whether `shows`
// turns true within the time a loaded machine needs (15 s).
bool Eventually(const std::function<bool()>& shows);

}  // namespace test
