// The report's lines alone, without their windows: for qvlist and the tools.
// Apart from the report with its windows, which the main window links.
#include "ListedWindows.h"
#include "WindowReport.h"

void AddReportLine(bool IncludeUntitled, HWND window, const char* title, const char* className,
                   vcl::TStringList& ReportLines) {
    if (Listed(IncludeUntitled, window, title, className)) ReportLines.Add(ReportLine(title, className));
}

void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines) {
    ForEachReportedWindow(IncludeUntitled, [&](HWND, const char* title, const char* className) {
        ReportLines.Add(ReportLine(title, className));
    });
    ReportLines.Sort();
}
