// A helper process whose windows change on command (tests/WindowScript.cpp).
#pragma once

#include <windows.h>

#include <string>

#include "ChildProcess.h"

namespace test {

class ScriptedWindows {
public:
    ScriptedWindows();
    // The helper started another way (from a copy of window_script.exe).
    explicit ScriptedWindows(const drive::ChildProcess::Start& start);
    // A hidden window, numbered from 0 in the order opened.
    HWND Open(const std::string& className, const std::string& title);
    // One command; throws unless the helper answers "ok".
    void Do(const std::string& command);
    // A new window given the handle of one that is gone; nullptr where the
    // handles cannot be brought round.
    HWND Reuse(HWND handle, const std::string& className, const std::string& title);
    // How many WM_GETTEXT its windows have taken: once it is free to answer.
    unsigned long TextsAsked();
    // Ends the process and with it every window it had.
    void End();
    // For a helper told to hang: it hears nothing more.
    void Kill();
    DWORD Id() const { return child_.Id(); }

private:
    drive::ChildProcess child_;
};

}  // namespace test
