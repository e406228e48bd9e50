#include <utility>

#include "output/OutputSink.h"
#include "TextCodes.h"
#include "Win32Error.h"

namespace qvlist {

namespace {

// Held while a temporary file exists that the system would not remove at the
// process's end (just made, or leaving for FILE's place). Ctrl+C, Ctrl+Break
// or the console closing wait for it before the process ends.
SRWLOCK unmarked = SRWLOCK_INIT;

BOOL WINAPI WaitForTheTemporaryFile(DWORD) {
    AcquireSRWLockExclusive(&unmarked);
    ReleaseSRWLockExclusive(&unmarked);
    return FALSE;  // on to the handler that ends the process
}

// While it lives, the console's stop waits for the lock.
class StopWaits {
public:
    StopWaits() {
        if (!SetConsoleCtrlHandler(WaitForTheTemporaryFile, TRUE)) vcl::ThrowLastError("setting up the Ctrl+C handler");
    }
    ~StopWaits() { SetConsoleCtrlHandler(WaitForTheTemporaryFile, FALSE); }
    StopWaits(const StopWaits&) = delete;
    StopWaits& operator=(const StopWaits&) = delete;
};

class Unmarked {
public:
    Unmarked() { AcquireSRWLockExclusive(&unmarked); }
    ~Unmarked() { ReleaseSRWLockExclusive(&unmarked); }
    Unmarked(const Unmarked&) = delete;
    Unmarked& operator=(const Unmarked&) = delete;
};

// While set, the file goes when its last handle closes, however the process ends.
bool MarkForDeletion(HANDLE file, bool marked) {
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = marked;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

class ReplacedFileOutput : public OutputSink {
public:
    explicit ReplacedFileOutput(const std::wstring& path) : path_(path), name_(Narrow(path, CP_ACP)) {
        std::wstring folder = path;
        const auto slash = folder.find_last_of(L"\\/:");
        folder = slash == std::wstring::npos ? L"." : folder.substr(0, slash + 1);
        Unmarked lock;
        wchar_t temp[MAX_PATH] = {};
        if (!GetTempFileNameW(folder.c_str(), L"qvl", 0, temp))
            vcl::ThrowLastError("making a temporary file beside " + name_);
        temp_ = temp;
        file_ = CreateFileW(temp, GENERIC_WRITE | DELETE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
        if (file_ == INVALID_HANDLE_VALUE || !MarkForDeletion(file_, true)) {
            const DWORD error = GetLastError();
            Drop();
            SetLastError(error);
            vcl::ThrowLastError("opening a temporary file beside " + name_);
        }
    }

    ~ReplacedFileOutput() override {
        Unmarked lock;
        Drop();
    }

    void Write(const std::string& bytes) override { WriteAll(file_, bytes, name_); }

    void Finish() override {
        if (!FlushFileBuffers(file_)) vcl::ThrowLastError("writing " + name_);
        Unmarked lock;
        if (!MarkForDeletion(file_, false)) vcl::ThrowLastError("keeping " + name_);
        CloseHandle(std::exchange(file_, INVALID_HANDLE_VALUE));
        if (!MoveFileExW(temp_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            Drop();
            SetLastError(error);
            vcl::ThrowLastError("replacing " + name_);
        }
        temp_.clear();
    }

private:
    // The temporary file gone, if there is one.
    void Drop() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(file_, INVALID_HANDLE_VALUE));
        if (!temp_.empty()) DeleteFileW(temp_.c_str());
        temp_.clear();
    }

    StopWaits stopWaits_;  // first made, last gone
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
