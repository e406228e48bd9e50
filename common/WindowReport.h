// The window report: every top-level window as "title : class", sorted by
// the user's locale. Shown by the main form and written by qvlist.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "PointerList.h"
#include "ReportLine.h"
#include "StringList.h"
#include "WindowReading.h"

// Live only while the windows are enumerated; the enumeration callback appends here.
extern vcl::TList* WindowHandles;

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM Param);

// Every top-level window, in the order EnumWindows reports them.
std::vector<HWND> EnumerateWindowHandles();

// One line of the report from the two query buffers, each up to its first NUL.
std::string ReportLine(const char* title, const char* className);

// Appends the window's line unless it is untitled and untitled windows are
// left out: GatherWindowLines' step for each window.
void AddReportLine(bool IncludeUntitled, const char* title, const char* className, vcl::TStringList& ReportLines);

// Appends "title : class" for every top-level window (untitled ones only when
// asked for) and sorts the list.
void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines);
