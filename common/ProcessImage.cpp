#include "ProcessImage.h"

#include <memory>

#include "TextCodes.h"

namespace {

// The platform's limit for a path, its terminating NUL included.
constexpr DWORD kLongestPath = 32768;

}  // namespace

void ReadImagePath(DWORD processId, ImagePath& path) {
    path.text.clear();
    path.nameStart = 0;
    if (processId == 0) return;
    std::unique_ptr<void, decltype(&CloseHandle)> process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId), &CloseHandle);
    if (!process) return;
    // Nearly every path fits the first; a longer one is refused whole, not cut.
    for (const DWORD capacity : {static_cast<DWORD>(MAX_PATH * 2), kLongestPath}) {
        path.text.resize(capacity);
        DWORD size = capacity;
        if (QueryFullProcessImageNameW(process.get(), 0, &path.text[0], &size)) {
            path.text.resize(size);
            break;
        }
        path.text.clear();
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
    }
    for (std::size_t i = 0; i < path.text.size(); ++i)
        if (path.text[i] == L'\\' || path.text[i] == L'/') path.nameStart = i + 1;
}

ProcessImage ReadProcessImage(DWORD processId, UINT codePage) {
    ImagePath path;
    ReadImagePath(processId, path);
    return {Narrow(path.text.data() + path.nameStart, path.text.size() - path.nameStart, codePage),
            Narrow(path.text, codePage)};
}
