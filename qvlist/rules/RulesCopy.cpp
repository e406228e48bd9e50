#include "rules/RulesCopy.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Win32Error.h"

namespace qvlist {

namespace {

// Set for the copy only: a copy of the same command line must know it is the copy.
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

bool InBackground() {
    wchar_t value[4] = {};
    return GetEnvironmentVariableW(kCopyVariable, value, 4) == 1 && value[0] == L'1';
}

int StartInBackground(const std::wstring& path, DWORD& processId) {
    std::vector<wchar_t> image(32768);
    const DWORD length = GetModuleFileNameW(nullptr, image.data(), static_cast<DWORD>(image.size()));
    if (length == 0 || length >= image.size()) vcl::ThrowLastError("finding qvlist's own file");
    std::wstring commandLine = GetCommandLineW();
    if (!SetEnvironmentVariableW(kCopyVariable, L"1")) vcl::ThrowLastError("starting the rules in the background");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Out of a sign-in task's job where it may, so that it lives on when the task's program ends.
    const DWORD flags = DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP;
    BOOL started = CreateProcessW(image.data(), &commandLine[0], nullptr, nullptr, FALSE,
                                  flags | CREATE_BREAKAWAY_FROM_JOB, nullptr, nullptr, &startup, &process);
    if (!started && GetLastError() == ERROR_ACCESS_DENIED)
        started = CreateProcessW(image.data(), &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                                 &startup, &process);
    const DWORD error = GetLastError();
    SetEnvironmentVariableW(kCopyVariable, nullptr);
    if (!started) {
        SetLastError(error);
        vcl::ThrowLastError("starting the rules in the background");
    }
    OwnedHandle thread{process.hThread}, copy{process.hProcess};
    processId = process.dwProcessId;
    // It runs the rules once it holds their claim; a file's fault ends it first.
    for (int waited = 0;; waited += 20) {
        if (waited >= 30000) return 5;
        if (WaitForSingleObject(copy.h, 20) == WAIT_OBJECT_0) {
            DWORD code = 1;
            GetExitCodeProcess(copy.h, &code);
            return static_cast<int>(code);
        }
        if (RulesRunning(path)) return 0;
    }
}

}  // namespace qvlist
