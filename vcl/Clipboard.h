// Text on the clipboard, as every program reads it: CF_UNICODETEXT, from
// which the platform gives the ANSI and OEM forms to those who ask.
#pragma once

#include <windows.h>

#include <string_view>

namespace vcl {

// Replaces the clipboard's contents with the text. Throws a Win32 failure
// (another program holding the clipboard open, say); the clipboard is then
// left as it was or empty, never holding part of the text.
void SetClipboardText(HWND owner, std::wstring_view text);

// The clipboard holds text a text box could paste.
bool ClipboardHasText();

}  // namespace vcl
