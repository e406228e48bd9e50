#include <memory>
#include <stdexcept>

#include "output/OutputSink.h"
#include "TextCodes.h"
#include "Win32Error.h"

namespace qvlist {

namespace {

class AppendedFileOutput : public OutputSink {
public:
    explicit AppendedFileOutput(const std::wstring& path) : path_(path), name_(Narrow(path, CP_ACP)) {
        // Others may read the file while it grows.
        file_ = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE) vcl::ThrowLastError("opening " + name_);
        LARGE_INTEGER size = {};
        empty_ = GetFileSizeEx(file_, &size) && size.QuadPart == 0;
    }
    ~AppendedFileOutput() override { CloseHandle(file_); }

    bool Empty() const override { return empty_; }
    void Write(const std::string& bytes) override {
        WriteAll(file_, bytes, name_);
        empty_ = empty_ && bytes.empty();
    }

    // Records of another kind, or plain lines, with these after them would
    // be no CSV file.
    void Head(const std::string& header) override {
        if (empty_) return Write(header);
        std::unique_ptr<void, decltype(&CloseHandle)> reading(
            CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            &CloseHandle);
        if (reading.get() == INVALID_HANDLE_VALUE) {
            reading.release();
            vcl::ThrowLastError("reading " + name_);
        }
        std::string first(header.size(), '\0');
        DWORD got = 0;
        if (!ReadFile(reading.get(), &first[0], static_cast<DWORD>(first.size()), &got, nullptr))
            vcl::ThrowLastError("reading " + name_);
        if (first.substr(0, got) != header)
            throw std::runtime_error("not adding to " + name_ + ": its first line is not the header \"" +
                                     header.substr(0, header.size() - 2) + "\"");
    }

    void Finish() override {
        if (!FlushFileBuffers(file_)) vcl::ThrowLastError("writing " + name_);
    }

private:
    std::wstring path_;
    std::string name_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool empty_ = false;
};

}  // namespace

std::unique_ptr<OutputSink> AppendedFile(const std::wstring& path) {
    return std::make_unique<AppendedFileOutput>(path);
}

}  // namespace qvlist
