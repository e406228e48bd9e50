#include "ScriptedWindows.h"

#include <stdexcept>

namespace test {

ScriptedWindows::ScriptedWindows() : child_("\"" + drive::ExeBesideThis("window_script.exe") + "\"") {}

ScriptedWindows::ScriptedWindows(const drive::ChildProcess::Start& start) : child_(start) {}

HWND ScriptedWindows::Open(const std::string& className, const std::string& title) {
    child_.Write("open " + className + "\t" + title + "\n");
    const std::string answer = child_.ReadLine(20000);
    if (answer.rfind("ok ", 0) != 0) throw std::runtime_error("window_script: " + answer);
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(answer.substr(3))));
}

HWND ScriptedWindows::Reuse(HWND handle, const std::string& className, const std::string& title) {
    child_.Write("reuse " + std::to_string(reinterpret_cast<UINT_PTR>(handle)) + " " + className + "\t" + title + "\n");
    const std::string answer = child_.ReadLine(180000);
    if (answer == "no") return nullptr;
    if (answer.rfind("ok ", 0) != 0) throw std::runtime_error("window_script: " + answer);
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(answer.substr(3))));
}

void ScriptedWindows::Do(const std::string& command) {
    child_.Write(command + "\n");
    const std::string answer = child_.ReadLine(20000);
    if (answer != "ok") throw std::runtime_error("window_script: " + command + ": " + answer);
}

unsigned long ScriptedWindows::TextsAsked() {
    child_.Write("asked\n");
    const std::string answer = child_.ReadLine(30000);
    if (answer.rfind("ok ", 0) != 0) throw std::runtime_error("window_script: asked: " + answer);
    return std::stoul(answer.substr(3));
}

void ScriptedWindows::End() {
    child_.CloseInput();
    child_.Wait(20000);
}

void ScriptedWindows::Kill() {
    TerminateProcess(child_.Process(), 99);
    child_.Wait(20000);
}

}  // namespace test
