// The main form and the window report it shows.
#pragma once

#include <windows.h>

#include "PointerList.h"
#include "StringList.h"

// Live only while GatherWindowLines runs; the enumeration callback appends here.
extern vcl::TList* WindowHandles;

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM Param);

// Appends "title : class" for every top-level window (untitled ones only when
// asked for) and sorts the list.
void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines);
