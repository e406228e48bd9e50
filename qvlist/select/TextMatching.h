// How the selections compare what they are given with what they read: text
// by the user's locale's letter case, names ordinally ignoring case, each as
// the output shows it.
#pragma once

#include <string>

#include "WindowReading.h"

namespace qvlist {

// Letter case as the user's locale maps it; nothing else is folded, so a
// text stays literal.
std::wstring Folded(const std::wstring& text);

// Read facts as the output shows them, back in UTF-16.
std::wstring Unread(const std::string& bytes, Reading reading);

// Names of classes and programs are no words of a language: under Turkish
// rules "winword" must still be WINWORD.EXE.
bool SameName(const std::wstring& a, const std::wstring& b);

}  // namespace qvlist
