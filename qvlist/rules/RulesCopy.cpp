#include "rules/RulesCopy.h"

#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include "Win32Error.h"

namespace qvlist {

namespace {

// Set for the copy only, which must know it is the copy: the handle of the
// event it sets once it runs the rules.
const wchar_t kCopyVariable[] = L"QVLIST_RULES_IN_BACKGROUND";

struct OwnedHandle {
    HANDLE h = nullptr;
    ~OwnedHandle() {
        if (h) CloseHandle(h);
    }
};

// One name for one file however it is written: full, long, upper case.
std::wstring FileKey(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    if (n >= full.size()) {
        full.resize(n);
        n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    }
    full.resize(n < full.size() ? n : 0);
    if (full.empty()) full = path;
    std::wstring longer(full.size() + MAX_PATH, L'\0');
    const DWORD m = GetLongPathNameW(full.c_str(), &longer[0], static_cast<DWORD>(longer.size()));
    if (m > 0 && m < longer.size()) full.assign(longer.c_str(), m);
    if (!full.empty()) CharUpperBuffW(&full[0], static_cast<DWORD>(full.size()));
    return full;
}

// Object names are short: the key's FNV-1a hash stands for it.
std::wstring ObjectName(const std::wstring& path, const wchar_t* what) {
    unsigned long long hash = 14695981039346656037ull;
    for (const wchar_t c : FileKey(path)) {
        hash ^= static_cast<unsigned short>(c);
        hash *= 1099511628211ull;
    }
    wchar_t hex[17];
    swprintf(hex, 17, L"%016llx", hash);
    return std::wstring(L"Local\\QuorVane.qvlist.rules.") + hex + what;
}

}  // namespace

RulesCopy::RulesCopy(const std::wstring& path) {
    claim_ = CreateMutexW(nullptr, TRUE, ObjectName(path, L".running").c_str());
    if (!claim_) vcl::ThrowLastError("claiming the rules file");
    if (GetLastError() == ERROR_ALREADY_EXISTS) return;
    stop_ = CreateEventW(nullptr, TRUE, FALSE, ObjectName(path, L".stop").c_str());
    if (!stop_) vcl::ThrowLastError("making the rules' stop event");
}

RulesCopy::~RulesCopy() {
    if (stop_) {
        CloseHandle(stop_);
        ReleaseMutex(claim_);
    }
    CloseHandle(claim_);
}

bool RulesRunning(const std::wstring& path) {
    OwnedHandle claim{OpenMutexW(SYNCHRONIZE, FALSE, ObjectName(path, L".running").c_str())};
    return claim.h != nullptr;
}

int StopRules(const std::wstring& path, DWORD timeoutMs) {
    OwnedHandle claim{OpenMutexW(SYNCHRONIZE, FALSE, ObjectName(path, L".running").c_str())};
    OwnedHandle stop{OpenEventW(EVENT_MODIFY_STATE, FALSE, ObjectName(path, L".stop").c_str())};
    if (!claim.h || !stop.h) return 3;
    if (!SetEvent(stop.h)) vcl::ThrowLastError("asking the rules to stop");
    // The copy holds its claim until its last line is written.
    switch (WaitForSingleObject(claim.h, timeoutMs)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        ReleaseMutex(claim.h);
        return 0;
    case WAIT_TIMEOUT: return 5;
    default: vcl::ThrowLastError("waiting for the rules to stop");
    }
}

namespace {

// The copy's event for "it runs", from the variable its starter set; null
// in any other process, and once told.
HANDLE& StarterEvent() {
    static HANDLE running = [] {
        wchar_t value[24] = {};
        const DWORD n = GetEnvironmentVariableW(kCopyVariable, value, 24);
        if (n == 0 || n >= 24) return HANDLE{};
        wchar_t* end = nullptr;
        const unsigned long long h = std::wcstoull(value, &end, 10);
        return *end ? HANDLE{} : reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(h));
    }();
    return running;
}

bool told = false;

// What the copy wrote so far, taken without waiting for more.
void Drain(HANDLE pipe, std::string& said) {
    DWORD available = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        std::vector<char> buffer(available);
        DWORD got = 0;
        if (!ReadFile(pipe, buffer.data(), available, &got, nullptr) || got == 0) return;
        said.append(buffer.data(), got);
    }
}

struct AttributeList {
    std::vector<char> bytes;
    LPPROC_THREAD_ATTRIBUTE_LIST list = nullptr;
    ~AttributeList() {
        if (list) DeleteProcThreadAttributeList(list);
    }
};

}  // namespace

bool InBackground() { return told || StarterEvent() != nullptr; }

void TellStarterRunning() {
    HANDLE& running = StarterEvent();
    if (!running) return;
    SetEvent(running);
    CloseHandle(running);
    running = nullptr;
    told = true;
    // Nobody reads it from now on: a line would only wait for a reader.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, nullptr);
    if (error && error != INVALID_HANDLE_VALUE) CloseHandle(error);
}

BackgroundStart StartInBackground() {
    std::vector<wchar_t> image(32768);
    const DWORD length = GetModuleFileNameW(nullptr, image.data(), static_cast<DWORD>(image.size()));
    if (length == 0 || length >= image.size()) vcl::ThrowLastError("finding qvlist's own file");
    std::wstring commandLine = GetCommandLineW();
    const char* const what = "starting the rules in the background";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    OwnedHandle running{CreateEventW(&inherited, TRUE, FALSE, nullptr)}, errorRead, errorWrite;
    if (!running.h) vcl::ThrowLastError(what);
    // Room for any complaint, so the copy never waits to end.
    if (!CreatePipe(&errorRead.h, &errorWrite.h, &inherited, 64 * 1024) ||
        !SetHandleInformation(errorRead.h, HANDLE_FLAG_INHERIT, 0))
        vcl::ThrowLastError(what);
    // Only these two: a caller's pipe the copy held would not end for the caller while it runs.
    AttributeList attributes;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    attributes.bytes.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.bytes.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) vcl::ThrowLastError(what);
    attributes.list = list;
    HANDLE handed[2] = {running.h, errorWrite.h};
    if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handed, sizeof handed, nullptr, nullptr))
        vcl::ThrowLastError(what);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdError = errorWrite.h;
    startup.lpAttributeList = list;
    const std::wstring value = std::to_wstring(reinterpret_cast<UINT_PTR>(running.h));
    if (!SetEnvironmentVariableW(kCopyVariable, value.c_str())) vcl::ThrowLastError(what);
    PROCESS_INFORMATION process{};
    // Out of a sign-in task's job where it may, so that it lives on when the task's program ends.
    const DWORD flags = DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP | EXTENDED_STARTUPINFO_PRESENT;
    BOOL started = CreateProcessW(image.data(), &commandLine[0], nullptr, nullptr, TRUE, flags | CREATE_BREAKAWAY_FROM_JOB,
                                  nullptr, nullptr, &startup.StartupInfo, &process);
    if (!started && GetLastError() == ERROR_ACCESS_DENIED)
        started = CreateProcessW(image.data(), &commandLine[0], nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                                 &startup.StartupInfo, &process);
    const DWORD error = GetLastError();
    SetEnvironmentVariableW(kCopyVariable, nullptr);
    if (!started) {
        SetLastError(error);
        vcl::ThrowLastError(what);
    }
    OwnedHandle thread{process.hThread}, copy{process.hProcess};
    CloseHandle(errorWrite.h);
    errorWrite.h = nullptr;
    BackgroundStart result;
    result.processId = process.dwProcessId;
    // Its own word, never another copy's claim: of copies started at once, one runs the rules.
    const HANDLE either[2] = {running.h, copy.h};
    for (DWORD waited = 0;; waited += 20) {
        Drain(errorRead.h, result.said);
        switch (WaitForMultipleObjects(2, either, FALSE, 20)) {
        case WAIT_OBJECT_0: return result;
        case WAIT_OBJECT_0 + 1: {
            DWORD code = 1;
            GetExitCodeProcess(copy.h, &code);
            Drain(errorRead.h, result.said);
            // Ended without a word that it runs: never told as running.
            result.exitCode = code == 0 ? 1 : static_cast<int>(code);
            return result;
        }
        case WAIT_TIMEOUT:
            if (waited < 30000) break;
            // Told as not started, so it must not start later.
            TerminateProcess(copy.h, 5);
            result.exitCode = 5;
            return result;
        default: vcl::ThrowLastError("waiting for the copy to start the rules");
        }
    }
}

}  // namespace qvlist
