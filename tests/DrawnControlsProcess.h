// The helper process that draws its own controls (tests/DrawnControls.cpp).
#pragma once

#include <windows.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestWindows.h"

namespace test {

class DrawnControls {
public:
    // Its class is the title's, "Class" added: a fresh copy with the same
    // title is picked by the same selectors.
    explicit DrawnControls(const std::string& extra = "", const std::string& title = UniqueName("QvDrawn"))
        : title_(title), child_("\"" + drive::ExeBesideThis("drawn_controls.exe") + "\" " + title_ + " " + extra) {
        std::istringstream answer(child_.ReadLine(30000));
        std::string word;
        unsigned long long window = 0;
        if (!(answer >> word >> window) || word != "ready") throw std::runtime_error("drawn_controls did not start");
        window_ = reinterpret_cast<HWND>(static_cast<UINT_PTR>(window));
    }
    const std::string& Title() const { return title_; }
    HWND Window() const { return window_; }
    // The next thing done to it, as it tells it.
    std::string Next() { return child_.ReadLine(15000); }
    // What it told until it fell silent for a while.
    std::vector<std::string> Told() {
        std::vector<std::string> lines;
        try {
            for (;;) lines.push_back(child_.ReadLine(3000));
        } catch (const std::runtime_error&) {
        }
        return lines;
    }

private:
    std::string title_;
    drive::ChildProcess child_;
    HWND window_ = nullptr;
};

}  // namespace test
