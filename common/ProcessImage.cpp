#include "ProcessImage.h"

#include <memory>

std::wstring ProcessImageName(DWORD processId) {
    if (processId == 0) return {};
    std::unique_ptr<void, decltype(&CloseHandle)> process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId), &CloseHandle);
    if (!process) return {};
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    if (!QueryFullProcessImageNameW(process.get(), 0, path, &size)) return {};
    const std::wstring full(path, size);
    return full.substr(full.find_last_of(L"\\/") + 1);
}
