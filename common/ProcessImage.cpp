#include "ProcessImage.h"

#include <iterator>
#include <memory>

#include "TextCodes.h"

void ReadImagePath(DWORD processId, ImagePath& path) {
    path.length = path.nameStart = 0;
    if (processId == 0) return;
    std::unique_ptr<void, decltype(&CloseHandle)> process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId), &CloseHandle);
    DWORD size = static_cast<DWORD>(std::size(path.text));
    if (!process || !QueryFullProcessImageNameW(process.get(), 0, path.text, &size)) return;
    path.length = size;
    for (DWORD i = 0; i < size; ++i)
        if (path.text[i] == L'\\' || path.text[i] == L'/') path.nameStart = i + 1;
}

ProcessImage ReadProcessImage(DWORD processId, UINT codePage) {
    ImagePath path;
    ReadImagePath(processId, path);
    return {Narrow(path.text + path.nameStart, path.length - path.nameStart, codePage),
            Narrow(path.text, path.length, codePage)};
}
