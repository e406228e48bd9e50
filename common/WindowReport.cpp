/*
 * Builds the report with each line's window. Each line's object is an index into found, which
 * survives the sort and maps each sorted line back to its window. Equal neighbours are then
 * ordered by handle.
 */
#include "WindowReport.h"

#include "ListedWindows.h"
#include "ReportOrder.h"

std::string ReportLine(const char* title, const char* className) {
    return ReportLine(title, BufferLength(title), className, BufferLength(className));
}

void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines, std::vector<LineSource>& Sources) {
    std::vector<LineSource> found(1);  // found[0]: no window, for the list's own lines
    ForEachReportedWindow(IncludeUntitled, [&](HWND window, const char* title, const char* className) {
        found.push_back({window, BufferLength(title)});
        ReportLines.AddObject(ReportLine(title, className), reinterpret_cast<void*>(found.size() - 1));
    });
    ReportLines.Sort();
    std::vector<LineSource> sources;
    sources.reserve(ReportLines.Count());
    for (std::size_t i = 0; i < ReportLines.Count(); ++i)
        sources.push_back(found[reinterpret_cast<std::size_t>(ReportLines.Objects(i))]);
    // The order qvlist's lists have too (ReportOrder): the same line twice by window.
    const auto lines = ReportLines.begin();
    OrderTwinsByWindow(
        sources, [&](std::size_t i) { return lines[i] == lines[i - 1]; }, [](const LineSource& source) { return source.window; });
    Sources.swap(sources);
}
