// One window's record as /csv and /json write it, with the fields asked for;
// the watch puts its time and event first.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "list/Fields.h"

namespace qvlist {

// Text fields before the window's own: the watch's time and event.
using Leading = std::vector<std::pair<const char*, std::string>>;

// The header row: the leading names, then the fields' names; CR LF after.
std::string CsvHeader(const Leading& leading, const std::vector<Field>& fields);
// An RFC 4180 record; CR LF after.
std::string CsvFieldsRecord(const Leading& leading, const WindowFacts& facts, const std::vector<Field>& fields);
// A JSON object on one line, without a line end.
std::string JsonObject(const Leading& leading, const WindowFacts& facts, const std::vector<Field>& fields);

}  // namespace qvlist
