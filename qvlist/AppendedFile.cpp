#include "OutputSink.h"
#include "TextCodes.h"
#include "Win32Error.h"

namespace qvlist {

namespace {

class AppendedFileOutput : public OutputSink {
public:
    explicit AppendedFileOutput(const std::wstring& path) : name_(Narrow(path, CP_ACP)) {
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

private:
    std::string name_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool empty_ = false;
};

}  // namespace

std::unique_ptr<OutputSink> AppendedFile(const std::wstring& path) {
    return std::make_unique<AppendedFileOutput>(path);
}

}  // namespace qvlist
