// The window report: every top-level window as "title : class", sorted by
// the user's locale. Shown by the main form and written by qvlist.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PointerList.h"
#include "ReportLine.h"
#include "StringList.h"
#include "WindowReading.h"

// Live only while the windows are enumerated; the enumeration callback appends here.
extern vcl::TList* WindowHandles;

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM Param);

// EnumWindows; a test puts a failing one in its place, as the platform gives
// no way to make it fail.
extern BOOL(WINAPI* EnumerateTopLevelWindows)(WNDENUMPROC, LPARAM);

// EnumWindows failed: the windows are not known. what() names the call.
struct EnumerationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every top-level window, in the order EnumWindows reports them; throws
// EnumerationFailed when the platform cannot list them.
std::vector<HWND> EnumerateWindowHandles();

// One line of the report from the two query buffers, each up to its first NUL.
std::string ReportLine(const char* title, const char* className);

// Appends the window's line unless it is untitled and untitled windows are
// left out, or it is gone: GatherWindowLines' step for each window.
void AddReportLine(bool IncludeUntitled, HWND window, const char* title, const char* className,
                   vcl::TStringList& ReportLines);

// Appends "title : class" for every top-level window (untitled ones only when
// asked for) and sorts the list.
void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines);

// Where a line of the report came from: its window, and how many bytes of
// the line are the title (the rest is " : " and the class name).
struct LineSource {
    HWND window = nullptr;
    std::size_t titleLength = 0;
};

// GatherWindowLines, and beside each line the window it came from: line i of
// ReportLines came from Sources[i] (Sources is replaced). Equal lines are
// twins, each with its own window, by handle as qvlist orders them; lines the
// list held before (without objects) come from none.
// Each new line keeps as its object 1 + its place among the windows listed
// (a twin perhaps its twin's).
void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines, std::vector<LineSource>& Sources);
