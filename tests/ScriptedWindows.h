// A helper process whose windows change on command (tests/WindowScript.cpp).
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "ChildProcess.h"

namespace test {

class Script {
public:
    Script() : child_("\"" + drive::ExeBesideThis("window_script.exe") + "\"") {}
    HWND Open(const std::string& className, const std::string& title) {
        child_.Write("open " + className + "\t" + title + "\n");
        const std::string answer = child_.ReadLine(20000);
        if (answer.rfind("ok ", 0) != 0) throw std::runtime_error("window_script: " + answer);
        return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(answer.substr(3))));
    }
    void Do(const std::string& command) {
        child_.Write(command + "\n");
        const std::string answer = child_.ReadLine(20000);
        if (answer != "ok") throw std::runtime_error("window_script: " + command + ": " + answer);
    }
    // Ends the process and with it every window it had.
    void End() {
        child_.CloseInput();
        child_.Wait(20000);
    }
    DWORD Id() const { return child_.Id(); }

private:
    drive::ChildProcess child_;
};

}  // namespace test
