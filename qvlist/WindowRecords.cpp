#include "WindowRecords.h"

#include <utility>

#include "StringList.h"
#include "TextCodes.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

std::string Bytes(std::string text) { return text; }
std::string Bytes(const std::wstring& text) { return Narrow(text, CP_UTF8); }

template <class Char>
std::vector<WindowRecord> Gather(bool includeUntitled) {
    struct Read {
        HWND handle;
        DWORD processId;
        WindowText<Char> text;
    };
    std::vector<Read> read;
    std::vector<std::basic_string<Char>> lines;
    for (const HWND window : EnumerateWindowHandles()) {
        Read r{window, 0, {}};
        ReadWindow(window, r.text);
        if (!includeUntitled && r.text.title.empty()) continue;
        if (Vanished(window, r.text.className.empty() || r.text.title.empty())) continue;
        r.processId = WindowProcessId(window);
        lines.push_back(ReportLine(r.text.title, r.text.className));
        read.push_back(std::move(r));
    }
    std::vector<WindowRecord> records;
    records.reserve(read.size());
    for (const std::size_t i : vcl::LocaleOrder(lines)) {
        Read& r = read[i];
        records.push_back({r.handle, r.processId, Bytes(std::move(r.text.className)), Bytes(std::move(r.text.title))});
    }
    return records;
}

}  // namespace

std::vector<WindowRecord> GatherWindowRecords(bool includeUntitled, Reading reading) {
    return reading == Reading::Wide ? Gather<wchar_t>(includeUntitled) : Gather<char>(includeUntitled);
}

}  // namespace qvlist
