// JSON text (RFC 8259) as qvlist writes it: UTF-8, no byte-order mark.
#pragma once

#include <string>

namespace qvlist {

// A JSON string of UTF-8 text: quotes, backslashes and every control
// character (C0, DEL and C1) escaped, so no title can break a line.
void AppendJsonString(std::string& out, const std::string& utf8);

}  // namespace qvlist
