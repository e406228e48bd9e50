// A warning on standard error (or where a test gives it) that never stops a
// run: one line, whatever the text holds, and a failure to write it ignored.
#pragma once

#include <string>

#include "output/OutputSink.h"

namespace qvlist {

// warnings null: standard error in the ANSI code page.
void Warn(OutputSink* warnings, const std::string& text);

}  // namespace qvlist
