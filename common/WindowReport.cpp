#include "WindowReport.h"

#include <exception>
#include <memory>
#include <utility>

#include "ListedWindows.h"
#include "ReportOrder.h"
#include "Win32Error.h"

vcl::TList* WindowHandles = nullptr;
BOOL(WINAPI* EnumerateTopLevelWindows)(WNDENUMPROC, LPARAM) = EnumWindows;

namespace {

// An exception cannot unwind through user32's frames: the callback parks it
// here and the report rethrows it once EnumWindows has returned.
std::exception_ptr EnumerationFailure;

struct HandleListScope {
    std::unique_ptr<vcl::TList> list{new vcl::TList};
    HandleListScope() { WindowHandles = list.get(); }
    ~HandleListScope() { WindowHandles = nullptr; }
};

}  // namespace

std::string ReportLine(const char* title, const char* className) {
    return ReportLine(title, BufferLength(title), className, BufferLength(className));
}

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM /*Param*/) {
    try {
        WindowHandles->Add(Handle);
        return ~BOOL{0};
    } catch (...) {
        EnumerationFailure = std::current_exception();
        return FALSE;
    }
}

std::vector<HWND> EnumerateWindowHandles() {
    HandleListScope handles;
    EnumerationFailure = nullptr;
    const BOOL enumerated = EnumerateTopLevelWindows(CollectWindowHandle, 0);
    if (EnumerationFailure) std::rethrow_exception(std::exchange(EnumerationFailure, nullptr));
    // A part of the desktop is no list of it: an empty list would say every window closed.
    if (!enumerated) throw EnumerationFailed(vcl::LastErrorText("EnumWindows"));
    std::vector<HWND> windows(handles.list->Count());
    for (std::size_t i = 0; i < windows.size(); ++i) windows[i] = static_cast<HWND>(handles.list->Items(i));
    return windows;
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
