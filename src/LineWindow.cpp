#include "LineWindow.h"

#include "ProcessImage.h"
#include "TextCodes.h"
#include "WindowFacts.h"
#include "WindowReading.h"

namespace {

// The shortest beginning of the wide text that reads as the line's text in
// the code page: the line's cut can fall elsewhere than the wide one's. The
// line's text itself when the window no longer shows it.
WideString AsShown(const wchar_t* wide, std::size_t size, const std::string& shown) {
    for (std::size_t length = 0; length <= size; ++length) {
        if (length < size && IS_LOW_SURROGATE(wide[length])) continue;
        const std::string narrow = Narrow(wide, length, CP_ACP);
        if (narrow == shown) return WideString(wide, length);
        if (narrow.size() > shown.size()) break;
    }
    return Widen<WideString>(shown, CP_ACP);
}

}  // namespace

bool StillNamed(const ReportedLine& line) {
    // The class alone: asking it sends the window no message.
    NameBuffer<char> className = {};
    if (GetClassNameA(line.source.window, className, kNameQueryCount) <= 0) return false;
    return BufferText(className) == line.ClassName();
}

WindowSelector SelectorOf(const ReportedLine& line) {
    WindowSelector selector;
    if (StillNamed(line)) {
        NameBuffer<wchar_t> className = {}, title = {};
        ReadWindowW(line.source.window, className, title);
        selector.wideTitle = WideString(title, BufferLength(title));
        selector.wideClassName = WideString(className, BufferLength(className));
        selector.title = AsShown(title, BufferLength(title), line.Title());
        selector.className = AsShown(className, BufferLength(className), line.ClassName());
        const DWORD own = WindowProcessId(line.source.window);
        const DWORD shown = ShownProcessId(line.source.window, line.ClassName(), own);
        selector.exe = ProcessImageName(own);
        selector.qvlistExe = shown == own ? selector.exe : ProcessImageName(shown);
    } else {
        selector.title = selector.wideTitle = Widen<WideString>(line.Title(), CP_ACP);
        selector.className = selector.wideClassName = Widen<WideString>(line.ClassName(), CP_ACP);
    }
    return selector;
}
