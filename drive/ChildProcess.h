// A process started by a test or a tool, with pipes to its standard input and output;
// ended with the object if it has not ended by itself.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace drive {

class ChildProcess {
public:
    // Starts the process with these standard handles, inheritable, as
    // StartProcess does; throws if it cannot.
    using Start = std::function<PROCESS_INFORMATION(HANDLE input, HANDLE output, HANDLE error)>;
    explicit ChildProcess(const Start& start);
    explicit ChildProcess(const std::string& commandLine);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Write(const std::string& text);
    void CloseInput();
    // One line of output without its line end; throws after timeoutMs.
    std::string ReadLine(DWORD timeoutMs);
    // The exit code, or throws after timeoutMs.
    DWORD Wait(DWORD timeoutMs);
    HANDLE Process() const { return process_; }
    DWORD Id() const { return id_; }

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    std::string pending_;
};

// CreateProcessA with these standard handles (inherited, so inheritable);
// throws naming the command line. The caller closes both returned handles.
PROCESS_INFORMATION StartProcess(const std::string& commandLine, HANDLE input, HANDLE output, HANDLE error);
// The same, for a command line outside the code page.
PROCESS_INFORMATION StartProcess(const std::wstring& commandLine, HANDLE input, HANDLE output, HANDLE error);

// The full path of a program built beside the running one.
std::string ExeBesideThis(const std::string& fileName);

}  // namespace drive
