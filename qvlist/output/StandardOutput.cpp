#include <algorithm>
#include <stdexcept>

#include "output/OutputSink.h"
#include "TextCodes.h"
#include "Win32Error.h"

namespace qvlist {

namespace {

class ConsoleOutput : public OutputSink {
public:
    ConsoleOutput(HANDLE console, UINT codePage, std::string name) : console_(console), codePage_(codePage), name_(std::move(name)) {}

    void Write(const std::string& bytes) override {
        const std::wstring text = Widen(bytes, codePage_);
        // Some consoles refuse very long writes: pieces, never half a pair.
        const std::size_t kPiece = 8192;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t n = std::min(kPiece, text.size() - at);
            if (at + n < text.size() && IS_HIGH_SURROGATE(text[at + n - 1])) --n;
            DWORD written = 0;
            if (!WriteConsoleW(console_, text.data() + at, static_cast<DWORD>(n), &written, nullptr) || written == 0)
                vcl::ThrowLastError("writing to the console (" + name_ + ")");
            at += written;
        }
    }

private:
    HANDLE console_;
    UINT codePage_;
    std::string name_;
};

class ByteOutput : public OutputSink {
public:
    ByteOutput(HANDLE handle, std::string name) : handle_(handle), name_(std::move(name)) {}
    void Write(const std::string& bytes) override { WriteAll(handle_, bytes, name_); }

    bool Empty() const override {
        LARGE_INTEGER place = {};
        return !IsFile() || !SetFilePointerEx(handle_, {}, &place, FILE_CURRENT) || place.QuadPart == 0;
    }

    // A full disk may refuse the bytes only as they are flushed.
    void Finish() override {
        if (IsFile() && !FlushFileBuffers(handle_)) vcl::ThrowLastError("writing to " + name_);
    }

private:
    bool IsFile() const { return GetFileType(handle_) == FILE_TYPE_DISK; }

    HANDLE handle_;
    std::string name_;
};

}  // namespace

void WriteAll(HANDLE handle, const std::string& bytes, const std::string& what) {
    for (std::size_t at = 0; at < bytes.size();) {
        const DWORD n = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + at, n, &written, nullptr) || written == 0)
            vcl::ThrowLastError("writing to " + what);
        at += written;
    }
}

std::unique_ptr<OutputSink> StandardOutput(DWORD standardHandle, UINT codePage) {
    const std::string name = standardHandle == STD_ERROR_HANDLE ? "standard error" : "standard output";
    const HANDLE handle = GetStdHandle(standardHandle);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) throw std::runtime_error("there is no " + name);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) return std::make_unique<ConsoleOutput>(handle, codePage, name);
    return std::make_unique<ByteOutput>(handle, name);
}

}  // namespace qvlist
