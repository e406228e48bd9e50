// Starts QuorVane, clicks "Get Window List" as a user would, prints the
// report, and closes the program again.
//   quorvane_drive <QuorVane.exe> [--show-untitled] [--screenshot <file.bmp>]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProgramWindow.h"

namespace {

struct Process {
    PROCESS_INFORMATION info = {};
    ~Process() {
        if (info.hProcess) {
            if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 99);
            CloseHandle(info.hProcess);
            CloseHandle(info.hThread);
        }
    }
};

int Drive(const std::string& exe, bool showUntitled, const std::string& screenshot) {
    Process program;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::string commandLine = "\"" + exe + "\"";
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &program.info))
        throw std::runtime_error("cannot start " + exe + ", error " + std::to_string(GetLastError()));
    WaitForInputIdle(program.info.hProcess, 30000);

    drive::MainWindow window = drive::FindControls(drive::WaitForWindow(program.info.dwProcessId, "TForm1", 30000));
    if (showUntitled != drive::IsChecked(window.checkBox)) drive::Click(window.checkBox);
    drive::Click(window.button);
    window = drive::FindControls(window.form);  // the memo is a new window after the first click
    const std::string report = drive::WindowText(window.memo);
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    if (!screenshot.empty()) {
        RedrawWindow(window.form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sleep(500);
        drive::SaveScreenshot(window.form, screenshot);
    }
    PostMessageA(window.form, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(program.info.hProcess, 30000) != WAIT_OBJECT_0)
        throw std::runtime_error("the program did not end after its window was closed");
    DWORD code = 0;
    GetExitCodeProcess(program.info.hProcess, &code);
    return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <QuorVane.exe> [--show-untitled] [--screenshot <file.bmp>]\n", argv[0]);
        return 2;
    }
    bool showUntitled = false;
    std::string screenshot;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--show-untitled") == 0) showUntitled = true;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
        else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }
    try {
        return Drive(argv[1], showUntitled, screenshot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane_drive: %s\n", e.what());
        return 3;
    }
}
