#include "QvlistRuns.h"

#include <memory>
#include <stdexcept>

#include "ChildProcess.h"
#include "Milliseconds.h"

namespace bench {

double TimedRun(const std::string& exe, const std::string& switches) {
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    std::unique_ptr<void, decltype(&CloseHandle)> nul(
        CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr),
        &CloseHandle);
    if (nul.get() == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open NUL");
    const double t = NowMs();
    const PROCESS_INFORMATION pi = drive::StartProcess(
        "\"" + drive::ExeBesideThis(exe) + "\" " + switches, nullptr, nul.get(), nul.get());
    std::unique_ptr<void, decltype(&CloseHandle)> process(pi.hProcess, &CloseHandle), thread(pi.hThread, &CloseHandle);
    if (WaitForSingleObject(pi.hProcess, 300000) != WAIT_OBJECT_0) throw std::runtime_error(exe + " did not end");
    const double ms = NowMs() - t;
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    if (code != 0) throw std::runtime_error(exe + " " + switches + " exited with " + std::to_string(code));
    return ms;
}

namespace {

double TimedQvlist(const std::string& switches) { return TimedRun("qvlist.exe", switches); }

}  // namespace

QvlistTimes TimeQvlist(const std::string& marker, int run) {
    QvlistTimes t;
    const std::string picked = "/title \"" + marker + "\" /exact";
    if (run % 2 == 0) {
        t.plain = TimedQvlist("");
        t.json = TimedQvlist("/json");
        t.picked = TimedQvlist(picked);
    } else {
        t.picked = TimedQvlist(picked);
        t.json = TimedQvlist("/json");
        t.plain = TimedQvlist("");
    }
    return t;
}

}  // namespace bench
