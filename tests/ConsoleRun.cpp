#include "ConsoleRun.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "QvlistSupport.h"
#include "TestWindows.h"

namespace test {

namespace {

struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void Reset() {
        if (h) CloseHandle(std::exchange(h, nullptr));
    }
};

HANDLE InheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    const HANDLE h = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                                 disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("CreateFileA(" + path + ") failed, error " + std::to_string(GetLastError()));
    return h;
}

BOOL WINAPI IgnoreControl(DWORD) { return TRUE; }

}  // namespace

SharedConsole::SharedConsole() {
    FreeConsole();
    if (!AllocConsole()) throw std::runtime_error("AllocConsole failed, error " + std::to_string(GetLastError()));
    if (!SetConsoleCtrlHandler(IgnoreControl, TRUE)) {
        const DWORD error = GetLastError();
        FreeConsole();
        throw std::runtime_error("SetConsoleCtrlHandler failed, error " + std::to_string(error));
    }
}

SharedConsole::~SharedConsole() {
    FreeConsole();
    SetConsoleCtrlHandler(IgnoreControl, FALSE);
}

TempFile::TempFile(const std::string& stem) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    path = std::string(folder) + UniqueName(stem);
}

TempFile::~TempFile() {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
}

std::string ReadWholeFile(const std::string& path) {
    Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.h) throw std::runtime_error("cannot open " + path);
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file.h, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    Handle file(InheritableFile(path, GENERIC_WRITE, CREATE_ALWAYS));
    DWORD written = 0;
    if (!WriteFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

namespace {

// shown: the command line in the failure's message.
template <class Line>
RunResult Run(const Line& commandLine, const std::string& shown, Capture capture, DWORD timeoutMs,
              const std::function<void()>& whileRunning) {
    TempFile errFile("qverr"), outFile("qvout");
    Handle err(InheritableFile(errFile.path, GENERIC_WRITE, CREATE_ALWAYS));
    Handle outRead, outWrite;
    if (capture == Capture::File) {
        outWrite.h = InheritableFile(outFile.path, GENERIC_WRITE, CREATE_ALWAYS);
    } else {
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        if (!CreatePipe(&outRead.h, &outWrite.h, &sa, 0)) throw std::runtime_error("CreatePipe failed");
        SetHandleInformation(outRead.h, HANDLE_FLAG_INHERIT, 0);
        if (capture == Capture::ClosedPipe) outRead.Reset();
    }

    const PROCESS_INFORMATION pi = drive::StartProcess(commandLine, nullptr, outWrite.h, err.h);
    Handle process(pi.hProcess), thread(pi.hThread);
    outWrite.Reset();
    err.Reset();
    if (whileRunning) whileRunning();

    RunResult result;
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD available = 0;
        if (outRead.h && PeekNamedPipe(outRead.h, nullptr, 0, nullptr, &available, nullptr) && available) {
            std::vector<char> buffer(available);
            DWORD got = 0;
            if (ReadFile(outRead.h, buffer.data(), available, &got, nullptr)) result.out.append(buffer.data(), got);
            continue;
        }
        const bool broken = outRead.h && !PeekNamedPipe(outRead.h, nullptr, 0, nullptr, &available, nullptr);
        if (WaitForSingleObject(process.h, 0) == WAIT_OBJECT_0 && (!outRead.h || broken)) break;
        if (GetTickCount() - start > timeoutMs) {
            TerminateProcess(process.h, 99);
            throw std::runtime_error(shown + " did not end within " + std::to_string(timeoutMs) + " ms");
        }
        Sleep(2);
    }
    GetExitCodeProcess(process.h, &result.exitCode);
    FILETIME created = {}, exited = {}, kernel = {}, user = {};
    if (GetProcessTimes(process.h, &created, &exited, &kernel, &user)) {
        const auto ticks = [](const FILETIME& t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
        result.lifetimeMs = static_cast<double>(ticks(exited) - ticks(created)) / 10000.0;
    }
    if (capture == Capture::File) result.out = ReadWholeFile(outFile.path);
    result.err = ReadWholeFile(errFile.path);
    return result;
}

}  // namespace

RunResult RunConsoleProgram(const std::string& commandLine, Capture capture, DWORD timeoutMs,
                            const std::function<void()>& whileRunning) {
    return Run(commandLine, commandLine, capture, timeoutMs, whileRunning);
}

RunResult RunConsoleProgram(const std::wstring& commandLine, Capture capture, DWORD timeoutMs,
                            const std::function<void()>& whileRunning) {
    return Run(commandLine, Utf8(commandLine), capture, timeoutMs, whileRunning);
}

}  // namespace test
