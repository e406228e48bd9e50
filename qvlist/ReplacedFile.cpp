#include <utility>

#include "OutputSink.h"
#include "TextCodes.h"
#include "Win32Error.h"

namespace qvlist {

namespace {

class ReplacedFileOutput : public OutputSink {
public:
    explicit ReplacedFileOutput(const std::wstring& path) : path_(path), name_(Narrow(path, CP_ACP)) {
        std::wstring folder = path;
        const auto slash = folder.find_last_of(L"\\/:");
        folder = slash == std::wstring::npos ? L"." : folder.substr(0, slash + 1);
        wchar_t temp[MAX_PATH] = {};
        if (!GetTempFileNameW(folder.c_str(), L"qvl", 0, temp))
            vcl::ThrowLastError("making a temporary file beside " + name_);
        temp_ = temp;
        file_ = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            DeleteFileW(temp_.c_str());
            SetLastError(error);
            vcl::ThrowLastError("opening a temporary file beside " + name_);
        }
    }

    ~ReplacedFileOutput() override {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        if (!temp_.empty()) DeleteFileW(temp_.c_str());
    }

    void Write(const std::string& bytes) override { WriteAll(file_, bytes, name_); }

    void Finish() override {
        if (!FlushFileBuffers(file_)) vcl::ThrowLastError("writing " + name_);
        CloseHandle(std::exchange(file_, INVALID_HANDLE_VALUE));
        if (!MoveFileExW(temp_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            vcl::ThrowLastError("replacing " + name_);
        temp_.clear();
    }

private:
    std::wstring path_;
    std::string name_;
    std::wstring temp_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<OutputSink> ReplacedFile(const std::wstring& path) {
    return std::make_unique<ReplacedFileOutput>(path);
}

}  // namespace qvlist
