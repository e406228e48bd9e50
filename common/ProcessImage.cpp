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
    // Room for the longest path there can be, so none is refused or cut.
    const std::unique_ptr<void, decltype(&LocalFree)> buffer(LocalAlloc(LMEM_FIXED, kLongestPath * sizeof(wchar_t)),
                                                             &LocalFree);
    if (!buffer) return;
    const auto text = static_cast<wchar_t*>(buffer.get());
    DWORD size = kLongestPath;
    if (!QueryFullProcessImageNameW(process.get(), 0, text, &size)) return;
    path.text = WideString(text, size);
    for (std::size_t i = 0; i < path.text.size(); ++i)
        if (path.text[i] == L'\\' || path.text[i] == L'/') path.nameStart = i + 1;
}

ProcessImage ReadProcessImage(DWORD processId, UINT codePage) {
    ImagePath path;
    ReadImagePath(processId, path);
    return {Narrow(path.text.data() + path.nameStart, path.text.size() - path.nameStart, codePage),
            Narrow(path.text, codePage)};
}
