#include "LineWindow.h"

#include "ProcessImage.h"
#include "TextCodes.h"
#include "WindowReading.h"

namespace {

// The shortest beginning of the wide text that reads as the line's text in
// the code page: the line's cut can fall elsewhere than the wide one's. The
// line's text itself when the window no longer shows it.
std::wstring AsShown(const std::wstring& wide, const std::string& shown) {
    for (std::size_t length = 0; length <= wide.size(); ++length) {
        if (length < wide.size() && IS_LOW_SURROGATE(wide[length])) continue;
        const std::string narrow = Narrow(wide.substr(0, length), CP_ACP);
        if (narrow == shown) return wide.substr(0, length);
        if (narrow.size() > shown.size()) break;
    }
    return Widen(shown, CP_ACP);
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
        WindowText<wchar_t> wide;
        ReadWindow(line.source.window, wide);
        selector.title = AsShown(wide.title, line.Title());
        selector.className = AsShown(wide.className, line.ClassName());
        selector.exe = ProcessImageName(WindowProcessId(line.source.window));
    } else {
        selector.title = Widen(line.Title(), CP_ACP);
        selector.className = Widen(line.ClassName(), CP_ACP);
    }
    return selector;
}
