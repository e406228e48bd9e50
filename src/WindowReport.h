// The window report: every top-level window as "title : class", sorted by
// the user's locale. Shown by the main form and written by qvlist.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "PointerList.h"
#include "StringList.h"

// Live only while the windows are enumerated; the enumeration callback appends here.
extern vcl::TList* WindowHandles;

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM Param);

// Every top-level window, in the order EnumWindows reports them.
std::vector<HWND> EnumerateWindowHandles();

// The report's reading of one window: class name and title into 81-byte
// buffers, at most 79 characters each; a failed query reads as empty.
void ReadWindowA(HWND window, char (&className)[81], char (&title)[81]);

// A query buffer's text up to its first NUL, never ending in half a character.
std::string BufferText(const char* buffer);

// One line of the report from the two 81-byte query buffers: title, " : ",
// class name, each up to its first NUL.
std::string ReportLine(const char* title, const char* className);

// Appends the window's line unless it is untitled and untitled windows are
// left out: GatherWindowLines' step for each window.
void AddReportLine(bool IncludeUntitled, const char* title, const char* className, vcl::TStringList& ReportLines);

// Appends "title : class" for every top-level window (untitled ones only when
// asked for) and sorts the list.
void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines);
