// Where qvlist's text goes: standard output or the file named by /out.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace qvlist {

class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Bytes in the sink's code page; all of them, or throws naming what failed.
    virtual void Write(const std::string& bytes) = 0;
    // Everything is written: a file takes its place now.
    virtual void Finish() {}
    // Nothing is there yet: a header belongs at the top.
    virtual bool Empty() const { return true; }
    // A header at the top, written where nothing is there yet; a file added
    // to must begin with it already (throws saying so, writing nothing).
    virtual void Head(const std::string& header) {
        if (Empty()) Write(header);
    }
};

// A standard handle. A console gets the text through its wide output, so it
// reads right whatever the console's code page; a file or a pipe gets the
// bytes unchanged. codePage: what the bytes are in (CP_ACP or CP_UTF8). A
// file whose place is past its start (">>" onto text) is not Empty; Finish
// flushes a file, so a write that fails only then is still an error.
std::unique_ptr<OutputSink> StandardOutput(DWORD standardHandle, UINT codePage);

// FILE replaced whole in one step when finished: until then the text goes to
// a temporary file beside it, removed again if the sink is dropped unfinished
// or the step fails, so FILE stays as it was.
std::unique_ptr<OutputSink> ReplacedFile(const std::wstring& path);

// FILE kept and added to: every Write goes to its end at once, so the file
// grows as lines come. Finish flushes it.
std::unique_ptr<OutputSink> AppendedFile(const std::wstring& path);

// Where lines go that nobody reads: a copy in the background without /out.
std::unique_ptr<OutputSink> NoOutput();

// WriteFile until every byte is out; what names the destination for the error.
void WriteAll(HANDLE handle, const std::string& bytes, const std::string& what);

}  // namespace qvlist
