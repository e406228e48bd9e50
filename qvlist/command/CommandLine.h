// qvlist's command line read into Options: each switch as the table
// declares it, then the switches that do not go together refused.
#pragma once

#include <string>
#include <vector>

#include "command/Options.h"

namespace qvlist {

// The arguments after the program's name. Switches start with / or -, in
// any letter case. Anything wrong throws BadCommandLine.
Options ParseOptions(const std::vector<std::wstring>& args);

}  // namespace qvlist
