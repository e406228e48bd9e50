// A console program run to its end as a script runs it: standard output
// through a pipe or into a file, standard error into a file.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace test {

enum class Capture { Pipe, File, ClosedPipe };

struct RunResult {
    DWORD exitCode = 0;
    std::string out, err;
    // From the process's creation to its exit, by the platform's clock: what
    // the program itself took, without this side's start and reading, which
    // a loaded machine stretches.
    double lifetimeMs = 0;
};

// Throws if the program has not ended after timeoutMs. whileRunning, if
// given, is called once the program has started.
RunResult RunConsoleProgram(const std::string& commandLine, Capture capture = Capture::Pipe,
                            DWORD timeoutMs = 60000, const std::function<void()>& whileRunning = {});
// The same, for a command line outside the code page.
RunResult RunConsoleProgram(const std::wstring& commandLine, Capture capture = Capture::Pipe,
                            DWORD timeoutMs = 60000, const std::function<void()>& whileRunning = {});

// A file in the temporary folder, removed with the object.
struct TempFile {
    std::string path;
    explicit TempFile(const std::string& stem);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
};

// A new console for this process while the object lives, shared with the
// programs it starts; a Ctrl+C on it is for them, and this process ignores
// it. Throws if it cannot be had. Given back before the test ends: a process
// that exits still attached to a console that had a Ctrl+C sometimes dies of
// a signal under Wine after its last test passed.
class SharedConsole {
public:
    SharedConsole();
    ~SharedConsole();
    SharedConsole(const SharedConsole&) = delete;
    SharedConsole& operator=(const SharedConsole&) = delete;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace test
