// What a line of the report says about its window, read again from the
// window where it is still the one the line names.
#pragma once

#include "ShownReport.h"
#include "WindowSelectors.h"

// The window exists and is still of the line's class: a handle the platform
// gave to another window since names some other window.
bool StillNamed(const ReportedLine& line);

// The line's title and class exactly as it shows them, read wide from the
// window where it still shows the same (characters outside the code page,
// which the line shows as look-alikes, survive), and as the wide reading
// gives them; its program's file name, as AutoHotkey and as qvlist name it,
// while the window lives.
WindowSelector SelectorOf(const ReportedLine& line);
