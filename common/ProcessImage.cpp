#include "ProcessImage.h"

#include <memory>

#include "TextCodes.h"

namespace {

constexpr DWORD kPathCapacity = MAX_PATH * 2;

// The image's full path in path; its length, 0 where there is none.
DWORD ImagePath(DWORD processId, wchar_t (&path)[kPathCapacity]) {
    if (processId == 0) return 0;
    std::unique_ptr<void, decltype(&CloseHandle)> process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId), &CloseHandle);
    DWORD size = kPathCapacity;
    if (!process || !QueryFullProcessImageNameW(process.get(), 0, path, &size)) return 0;
    return size;
}

// Where the file name starts: after the last separator.
DWORD FileNameStart(const wchar_t* path, DWORD length) {
    DWORD start = 0;
    for (DWORD i = 0; i < length; ++i)
        if (path[i] == L'\\' || path[i] == L'/') start = i + 1;
    return start;
}

}  // namespace

std::wstring ProcessImageName(DWORD processId) {
    wchar_t path[kPathCapacity];
    const DWORD length = ImagePath(processId, path);
    const DWORD start = FileNameStart(path, length);
    return std::wstring(path + start, length - start);
}

ProcessImage ReadProcessImage(DWORD processId, UINT codePage) {
    wchar_t path[kPathCapacity];
    const DWORD length = ImagePath(processId, path);
    const DWORD start = FileNameStart(path, length);
    return {Narrow(path + start, length - start, codePage), Narrow(path, length, codePage)};
}
