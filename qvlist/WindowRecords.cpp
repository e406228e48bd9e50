#include "WindowRecords.h"

#include <algorithm>
#include <utility>

#include "StringList.h"
#include "TextCodes.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

std::string Line(const WindowFacts& f, std::string*) { return ReportLine(f.title, f.className); }
std::wstring Line(const WindowFacts& f, std::wstring*) { return Widen(ReportLine(f.title, f.className), CP_UTF8); }

// The list's order of the windows' lines in the reading's width.
template <class String>
std::vector<std::size_t> ListOrder(const std::vector<WindowFacts>& windows) {
    std::vector<String> lines;
    lines.reserve(windows.size());
    for (const WindowFacts& f : windows) lines.push_back(Line(f, static_cast<String*>(nullptr)));
    std::vector<std::size_t> order = vcl::LocaleOrder(lines);
    // Lines the locale calls equal are ordered by their code units, so the
    // same lines lie side by side: those go by handle.
    for (std::size_t run = 0; run < order.size();) {
        std::size_t end = run + 1;
        while (end < order.size() && lines[order[end]] == lines[order[run]]) ++end;
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(run), order.begin() + static_cast<std::ptrdiff_t>(end),
                  [&](std::size_t a, std::size_t b) {
                      return reinterpret_cast<UINT_PTR>(windows[a].handle) < reinterpret_cast<UINT_PTR>(windows[b].handle);
                  });
        run = end;
    }
    return order;
}

}  // namespace

std::vector<WindowFacts> SelectWindows(const Selection& selection, bool includeUntitled, Reading reading,
                                       unsigned facts) {
    const std::vector<HWND> candidates = EnumerateWindowHandles();
    WindowFactsReader reader(reading, ClassNames::PerAtom);  // made after every window it reads
    return SelectAmong(candidates, selection, includeUntitled, reading, facts, reader);
}

std::vector<WindowFacts> SelectAmong(const std::vector<HWND>& candidates, const Selection& selection,
                                     bool includeUntitled, Reading reading, unsigned facts, WindowFactsReader& reader) {
    const HWND foreground = selection.foreground ? GetForegroundWindow() : nullptr;
    std::vector<WindowFacts> picked;
    for (const HWND window : candidates) {
        WindowFacts f;
        f.handle = window;
        if (Picks(selection, includeUntitled, foreground, reading, reader, f) &&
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
