// The window report: every top-level window as "title : class", sorted by
// the user's locale. Shown by the main form and written by qvlist.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ReportLine.h"
#include "StringList.h"
#include "WindowEnumeration.h"
#include "WindowReading.h"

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
