#include "WindowReport.h"

#include <cstring>
#include <exception>
#include <memory>
#include <utility>

vcl::TList* WindowHandles = nullptr;

namespace {

// An exception cannot unwind through user32's frames: the callback parks it
// here and the report rethrows it once EnumWindows has returned.
std::exception_ptr EnumerationFailure;

struct HandleListScope {
    std::unique_ptr<vcl::TList> list{new vcl::TList};
    HandleListScope() { WindowHandles = list.get(); }
    ~HandleListScope() { WindowHandles = nullptr; }
};

// Under a double-byte code page the platform's cut at 79 bytes can leave the
// first byte of a character alone at the end: that byte is no character.
std::size_t WholeCharacters(const char* text, std::size_t length) {
    if (length < 79) return length;
    std::size_t i = 0;
    while (i < length) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
            if (i + 1 == length) return i;
            i += 2;
        } else {
            ++i;
        }
    }
    return length;
}

// A query buffer's length up to its first NUL, whole characters only.
std::size_t TextLength(const char* buffer) { return WholeCharacters(buffer, strnlen(buffer, 81)); }

}  // namespace

std::string BufferText(const char* buffer) { return std::string(buffer, TextLength(buffer)); }

std::string ReportLine(const char* title, const char* className) {
    const std::size_t titleLength = TextLength(title);
    const std::size_t classLength = TextLength(className);
    std::string line;
    line.reserve(titleLength + 3 + classLength);
    line.append(title, titleLength).append(" : ").append(className, classLength);
    return line;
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
    EnumWindows(CollectWindowHandle, 0);
    if (EnumerationFailure) std::rethrow_exception(std::exchange(EnumerationFailure, nullptr));
    std::vector<HWND> windows(handles.list->Count());
    for (std::size_t i = 0; i < windows.size(); ++i) windows[i] = static_cast<HWND>(handles.list->Items(i));
    return windows;
}

void ReadWindowA(HWND window, char (&className)[81], char (&title)[81]) {
    // A window that died since the enumeration fails the query; a failed
    // GetClassNameA leaves the previous window's class behind.
    if (GetClassNameA(window, className, 80) <= 0) className[0] = '\0';
    if (GetWindowTextA(window, title, 80) <= 0) title[0] = '\0';
}

void AddReportLine(bool IncludeUntitled, const char* title, const char* className, vcl::TStringList& ReportLines) {
    if (!IncludeUntitled && title[0] == '\0') return;
    ReportLines.Add(ReportLine(title, className));
}

void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines) {
    char className[81] = {};
    char title[81] = {};
    for (const HWND window : EnumerateWindowHandles()) {
        ReadWindowA(window, className, title);
        AddReportLine(IncludeUntitled, title, className, ReportLines);
    }
    ReportLines.Sort();
}
