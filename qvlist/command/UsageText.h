// qvlist's usage: its forms, then each switch as the table declares it, in
// the table's order and parts, then the exit codes.
#pragma once

namespace qvlist {

// Lines ended by CR LF.
const char* UsageText();

}  // namespace qvlist
