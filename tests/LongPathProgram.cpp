/*
 * Copies a test program into nested folders deep enough to reach a given path length, then starts
 * that copy through ntdll's native process calls, which take a counted NT path instead of a
 * length-limited one. The constructor records each folder it makes, so the destructor can delete
 * the copy and then remove the folders innermost first. Start builds process parameters, writes
 * the standard handles into them, creates the process with retries, and resumes its first thread.
 */
#include "LongPathProgram.h"

#include <winternl.h>

#include <stdexcept>

#include "TestWindows.h"

namespace test {

namespace {

// This four-character prefix lifts the length limit in the wide file calls, which is why the
// constructor counts 4 fewer characters and path_ drops the first 4.
const wchar_t kLongPrefix[] = L"\\\\?\\";

// Converts using the ANSI code page. Each input byte yields at most one UTF-16 unit, so a buffer
// of text.size() is large enough. On failure the call returns 0, which leaves the string empty.
std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], static_cast<int>(wide.size()))));
    return wide;
}

// The result points into text without copying it, so text must outlive it. Length is in bytes and
// does not count a terminator.
UNICODE_STRING Counted(std::wstring& text) {
    UNICODE_STRING counted;
    counted.Buffer = &text[0];
    counted.Length = counted.MaximumLength = static_cast<USHORT>(text.size() * sizeof(wchar_t));
    return counted;
}

// The start of RTL_USER_PROCESS_PARAMETERS, which the headers keep reserved.
struct ParametersHead {
    ULONG maximumLength, length, flags, debugFlags;
    HANDLE console;
    ULONG consoleFlags;
    // The order of these fields must match the real structure, since Start writes the handles
    // through these offsets.
    HANDLE input, output, error;
};

// RTL_USER_PROCESS_INFORMATION, with room for the image's facts, unread.
struct CreatedProcess {
    ULONG size;
    HANDLE process, thread;
    CLIENT_ID client;
    // This is room for image facts that the call fills in and nothing reads.
    BYTE image[128];
};

using CreateParameters = NTSTATUS(NTAPI*)(RTL_USER_PROCESS_PARAMETERS**, UNICODE_STRING* image, UNICODE_STRING* dllPath,
                                          UNICODE_STRING* folder, UNICODE_STRING* commandLine, void* environment,
                                          UNICODE_STRING* title, UNICODE_STRING* desktop, UNICODE_STRING* shell,
                                          UNICODE_STRING* runtime);
using DestroyParameters = NTSTATUS(NTAPI*)(RTL_USER_PROCESS_PARAMETERS*);
using CreateUserProcess = NTSTATUS(NTAPI*)(UNICODE_STRING* ntPath, ULONG attributes, RTL_USER_PROCESS_PARAMETERS*,
                                           void* processSecurity, void* threadSecurity, HANDLE parent,
                                           BOOLEAN inheritHandles, HANDLE debugPort, HANDLE token,
                                           CreatedProcess*);

// Each call looks up the export again and throws if ntdll lacks it.
template <class Function>
Function Ntdll(const char* name) {
    const auto found = reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
    if (!found) throw std::runtime_error(std::string("ntdll lacks ") + name);
    return found;
}

}  // namespace

LongPathProgram::LongPathProgram(const std::string& program, std::size_t length) {
    wchar_t temp[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    if (n == 0 || n >= MAX_PATH) throw std::runtime_error("GetTempPathW failed");
    // If there is no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string
    // is used as the name.
    const std::wstring name = Wide(program.substr(program.find_last_of("\\/") + 1));
    std::wstring folder = std::wstring(kLongPrefix) + temp + Wide(UniqueName("QvDeep"));
    for (wchar_t part = L'a';; ++part) {
        if (!CreateDirectoryW(folder.c_str(), nullptr))
            throw std::runtime_error("CreateDirectoryW failed, error " + std::to_string(GetLastError()));
        folders_.push_back(folder);
        // The left side is the final copy's length without the prefix. Each round adds 101
        // characters: for example, 40 + 1 + 10 = 51 characters, then 152, then 253, stopping at
        // the first value at or above length.
        if (folder.size() - 4 + 1 + name.size() >= length) break;
        folder += L"\\" + std::wstring(100, part);
    }
    const std::wstring copy = folder + L"\\" + name;
    // Passing TRUE makes the copy fail rather than overwrite an existing file.
    if (!CopyFileW(Wide(program).c_str(), copy.c_str(), TRUE))
        throw std::runtime_error("CopyFileW failed, error " + std::to_string(GetLastError()));
    path_ = copy.substr(4);
}

LongPathProgram::~LongPathProgram() {
    // Deleting the file first and walking backwards empties each folder before it is removed.
    // Failures are ignored.
    DeleteFileW((kLongPrefix + path_).c_str());
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) RemoveDirectoryW(folder->c_str());
}

PROCESS_INFORMATION LongPathProgram::Start(HANDLE input, HANDLE output, HANDLE error) const {
    std::wstring image = path_, ntPath = L"\\??\\" + path_, commandLine = L"\"" + path_ + L"\"";
    UNICODE_STRING countedImage = Counted(image), countedNtPath = Counted(ntPath),
                   countedCommandLine = Counted(commandLine);
    RTL_USER_PROCESS_PARAMETERS* parameters = nullptr;
    NTSTATUS status = Ntdll<CreateParameters>("RtlCreateProcessParameters")(
        &parameters, &countedImage, nullptr, nullptr, &countedCommandLine, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (status != 0) throw std::runtime_error("RtlCreateProcessParameters failed, status " + std::to_string(status));
    auto* head = reinterpret_cast<ParametersHead*>(parameters);
    head->input = input;
    head->output = output;
    head->error = error;
    CreatedProcess created = {};
    created.size = sizeof created;
    // Wine now and then fails a start with an internal error, as for
    // StartProcess: tried again.
    constexpr NTSTATUS kInternalError = static_cast<NTSTATUS>(0xC00000E5);
    // Tries at most three times, waiting 500 ms and then 1000 ms, and retries only after the
    // internal-error status.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) Sleep(500 * attempt);
        status = Ntdll<CreateUserProcess>("RtlCreateUserProcess")(&countedNtPath, OBJ_CASE_INSENSITIVE, parameters,
                                                                   nullptr, nullptr, nullptr, TRUE, nullptr, nullptr,
                                                                   &created);
        if (status != kInternalError) break;
    }
    // The parameters are freed before any throw, whether creation succeeded or failed.
    Ntdll<DestroyParameters>("RtlDestroyProcessParameters")(parameters);
    if (status != 0) throw std::runtime_error("RtlCreateUserProcess failed, status " + std::to_string(status));
    // Made suspended, as the call makes every process.
    ResumeThread(created.thread);
    // The client IDs arrive as handle-sized values and are narrowed to DWORD.
    return {created.process, created.thread, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(created.client.UniqueProcess)),
            static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(created.client.UniqueThread))};
}

}  // namespace test
