// A window as the user's scripts select it: the text to paste into an
// AutoHotkey script or a qvlist command.
#pragma once

#include "WideString.h"

struct WindowSelector {
    WideString title, className;
    // The program's file name, empty when unknown: of the window's own
    // process, as AutoHotkey's ahk_exe matches it; and as qvlist's /exe
    // matches it, which for a store app's frame is the app's (ShownProcessId).
    WideString exe, qvlistExe;
};

// "TITLE ahk_class CLASS ahk_exe EXE", without the parts that are empty.
WideString AutoHotkeySelector(const WindowSelector& window);

// qvlist /title "TITLE" /exact /class CLASS /exe EXE, each value quoted so
// that CommandLineToArgvW gives it back unchanged. An untitled window is
// asked for with /empty and no /title; /utf8 is added where the code page
// lacks a character of the names, so that qvlist reads them wide.
WideString QvlistCommand(const WindowSelector& window);

// The text as one argument of a command line: quoted (always, or where it
// would otherwise not come back whole, or a console would act on it), with
// its quotes and the backslashes before them escaped.
WideString QuotedArgument(const WideString& text, bool always = false);
