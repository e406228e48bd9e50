// A copy of a program in a folder whose path is longer than CreateProcess
// takes (MAX_PATH characters), and its start by the native call, which takes
// a path of any length. Under Wine's loader only: real Windows wants more of
// a process than that call gives it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test {

class LongPathProgram {
public:
    // The program copied into new folders nested under the temporary folder,
    // deep enough that the copy's path has at least `length` characters.
    LongPathProgram(const std::string& program, std::size_t length);
    // Removes the copy and its folders: its process must have ended.
    ~LongPathProgram();
    LongPathProgram(const LongPathProgram&) = delete;
    LongPathProgram& operator=(const LongPathProgram&) = delete;

    const std::wstring& Path() const { return path_; }
    // Starts the copy with these standard handles, inherited, as
    // drive::ChildProcess::Start does; throws if it cannot.
    PROCESS_INFORMATION Start(HANDLE input, HANDLE output, HANDLE error) const;

private:
    std::vector<std::wstring> folders_;  // made, outermost first, as \\?\ paths
    std::wstring path_;                  // as the platform names the program
};

}  // namespace test
