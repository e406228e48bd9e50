// qvlist's help: the overview with its list of topics, and each topic's
// forms, its switches as the table declares them, in the table's order, and
// its text around them; and what follows a refused command line.
#pragma once

#include <string>

#include "command/HelpTopics.h"

namespace qvlist {

// Lines ended by CR LF.
std::string HelpText(Topic topic);

// After the line saying why a command line was refused: the lines of the
// switch it is about ("/topmost"; empty: none), its topic's forms and where
// the rest is; short, so that the reason stays on the screen.
std::string RefusalText(const std::wstring& about);

}  // namespace qvlist
