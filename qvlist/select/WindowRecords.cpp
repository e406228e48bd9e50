#include "select/WindowRecords.h"

#include <utility>

#include "ReportOrder.h"
#include "TextCodes.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

std::string Line(const WindowFacts& f, std::string*) { return ReportLine(f.title, f.className); }
std::wstring Line(const WindowFacts& f, std::wstring*) { return Widen(ReportLine(f.title, f.className), CP_UTF8); }

// The report's order of the windows' lines in the reading's width.
template <class String>
std::vector<std::size_t> ListOrder(const std::vector<WindowFacts>& windows) {
    std::vector<String> lines;
    std::vector<HWND> handles;
    lines.reserve(windows.size());
    handles.reserve(windows.size());
    for (const WindowFacts& f : windows) {
        lines.push_back(Line(f, static_cast<String*>(nullptr)));
        handles.push_back(f.handle);
    }
    return ReportOrder(lines, handles);
}

}  // namespace

std::vector<WindowFacts> SelectWindows(const Selection& selection, Reading reading, unsigned facts) {
    const std::vector<HWND> candidates = EnumerateWindowHandles();
    WindowFactsReader reader(reading, ClassNames::PerAtom);  // made after every window it reads
    return SelectAmong(candidates, selection, reading, facts, reader);
}

std::vector<WindowFacts> SelectAmong(const std::vector<HWND>& candidates, const Selection& selection,
                                     Reading reading, unsigned facts, WindowFactsReader& reader) {
    const HWND foreground = selection.foreground ? GetForegroundWindow() : nullptr;
    std::vector<WindowFacts> picked;
    for (const HWND window : candidates) {
        WindowFacts f;
        f.handle = window;
        if (Picks(selection, foreground, reading, reader, f) &&
            reader.Complete(f, facts | kFactClass | kFactTitle))
            picked.push_back(std::move(f));
    }
    const std::vector<std::size_t> order = reading == Reading::Wide ? ListOrder<std::wstring>(picked)
                                                                    : ListOrder<std::string>(picked);
    std::vector<WindowFacts> sorted;
    sorted.reserve(picked.size());
    for (const std::size_t i : order) sorted.push_back(std::move(picked[i]));
    return sorted;
}

}  // namespace qvlist
