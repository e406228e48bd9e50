// The switches that pick one element alone from its window, for a script to
// use again: /role and /name where they are unique there, /elementpath
// where they are not; quoted as the window's qvlist command is, so pasting
// it into cmd or PowerShell runs nothing else.
#pragma once

#include <string>

#include "AccessibleElement.h"

// unique: no other element of the window has its role and a name holding
// its name, as /role and /name match.
std::wstring ElementSelector(const ElementFacts& element, bool unique);
