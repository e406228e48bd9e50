// A window as the user's scripts select it: the text to paste into an
// AutoHotkey script or a qvlist command.
#pragma once

#include "WideString.h"

struct WindowSelector {
    // As the report's line shows them (cut at 79 bytes of the code page).
    WideString title, className;
    // As qvlist /utf8 reads them: cut at 79 characters, never half a
    // surrogate pair.
    WideString wideTitle, wideClassName;
    // The program's file name, empty when unknown: of the window's own
    // process, as AutoHotkey's ahk_exe matches it; and as qvlist's /exe
    // matches it, which for a store app's frame is the app's (ShownProcessId).
    WideString exe, qvlistExe;
};

// " /NAME VALUE" as QvlistCommand writes each switch: quoted where both
// shells take it literally (always, with quoted; else unless it is a plain
// word), or " /NAMEhex HEX" where no quoting carries it.
WideString SelectorArgument(const wchar_t* name, const WideString& value, bool quoted = false);

// "TITLE ahk_class CLASS ahk_exe EXE", without the parts that are empty.
WideString AutoHotkeySelector(const WindowSelector& window);

// qvlist /title "TITLE" /exact /class CLASS /exe EXE: pasted into cmd,
// Windows PowerShell or PowerShell 7, it runs qvlist alone and picks that
// window. A value any of them would act on, or that would not come back
// whole, is written as /titlehex, /classhex or /exehex and its UTF-8 bytes
// in hex. An untitled window is asked for with /untitled. /utf8 is added
// where the code page lacks a character of the names, and then the title
// and class are the wide ones qvlist reads.
WideString QvlistCommand(const WindowSelector& window);

enum class ArgumentQuoting {
    UnlessPlain,  // a plain word as it is
    Always,
    // Always, and anything but printable ASCII in hex: for a script file,
    // which cmd reads in a code page the file does not say.
    AsciiOnly,
};

// " /NAME VALUE" as QvlistCommand writes it: quoted, or " /NAMEhex HEX"
// (UTF-8 bytes) where no quoting carries the value through cmd and both
// PowerShells. NAME must have a hex form.
WideString QvlistArgument(const wchar_t* name, const WideString& value, ArgumentQuoting quoting);

// Printable ASCII that quoting carries through cmd and both PowerShells,
// for a value whose switch has no hex form.
bool CarriedQuoted(const WideString& value);
