#include "ChildProcess.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace drive {

namespace {

struct Pipe {
    HANDLE read = nullptr, write = nullptr;
    Pipe() {
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        if (!CreatePipe(&read, &write, &sa, 0))
            throw std::runtime_error("CreatePipe failed, error " + std::to_string(GetLastError()));
    }
    ~Pipe() {
        if (read) CloseHandle(read);
        if (write) CloseHandle(write);
    }
};

}  // namespace

ChildProcess::ChildProcess(const std::string& commandLine)
    : ChildProcess([&commandLine](HANDLE input, HANDLE output, HANDLE error) {
          return StartProcess(commandLine, input, output, error);
      }) {}

ChildProcess::ChildProcess(const Start& start) {
    Pipe in, out;
    SetHandleInformation(in.write, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(out.read, HANDLE_FLAG_INHERIT, 0);
    const PROCESS_INFORMATION pi = start(in.read, out.write, GetStdHandle(STD_ERROR_HANDLE));
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    id_ = pi.dwProcessId;
    input_ = std::exchange(in.write, nullptr);
    output_ = std::exchange(out.read, nullptr);
}

ChildProcess::~ChildProcess() {
    CloseInput();
    if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0) TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 5000);
    CloseHandle(output_);
    CloseHandle(process_);
}

void ChildProcess::Write(const std::string& text) {
    DWORD written = 0;
    if (!WriteFile(input_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size())
        throw std::runtime_error("writing to the child failed, error " + std::to_string(GetLastError()));
}

void ChildProcess::CloseInput() {
    if (input_) CloseHandle(std::exchange(input_, nullptr));
}

std::string ChildProcess::ReadLine(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        DWORD available = 0;
        if (!PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr))
            throw std::runtime_error("the child closed its output before a full line");
        if (available) {
            char buffer[4096];
            DWORD got = 0;
            if (ReadFile(output_, buffer, sizeof buffer < available ? sizeof buffer : available, &got,
                         nullptr))
                pending_.append(buffer, got);
            continue;
        }
        if (GetTickCount() - start > timeoutMs)
            throw std::runtime_error("no line from the child within " + std::to_string(timeoutMs) + " ms");
        Sleep(5);
    }
}

DWORD ChildProcess::Wait(DWORD timeoutMs) {
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0)
        throw std::runtime_error("the child did not end within " + std::to_string(timeoutMs) + " ms");
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

PROCESS_INFORMATION StartProcess(const std::string& commandLine, HANDLE input, HANDLE output, HANDLE error) {
    // As CreateProcessA reads it: in the ANSI code page.
    const int length = MultiByteToWideChar(CP_ACP, 0, commandLine.data(), static_cast<int>(commandLine.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length) MultiByteToWideChar(CP_ACP, 0, commandLine.data(), static_cast<int>(commandLine.size()), &wide[0], length);
    return StartProcess(wide, input, output, error);
}

PROCESS_INFORMATION StartProcess(const std::wstring& commandLine, HANDLE input, HANDLE output, HANDLE error) {
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = input;
    si.hStdOutput = output;
    si.hStdError = error;
    PROCESS_INFORMATION pi = {};
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    // Wine now and then fails a start with an internal error: tried again,
    // after a pause that lets a loaded machine catch up.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) Sleep(500 * attempt);
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    if (!started) {
        const DWORD failure = GetLastError();
        char shown[1024] = {};
        WideCharToMultiByte(CP_ACP, 0, commandLine.c_str(), -1, shown, sizeof shown - 1, nullptr, nullptr);
        throw std::runtime_error("CreateProcessW(" + std::string(shown) + ") failed, error " + std::to_string(failure));
    }
    return pi;
}

std::string ExeBesideThis(const std::string& fileName) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) throw std::runtime_error("GetModuleFileNameA failed");
    std::string dir(path, n);
    dir.erase(dir.find_last_of("\\/") + 1);
    return dir + fileName;
}

}  // namespace drive
