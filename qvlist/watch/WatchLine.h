// The watch's lines: local time with milliseconds (ISO 8601), the event,
// handle, process id, image name and "title : class"; or the same as RFC
// 4180 records after a header.
#pragma once

#include <windows.h>

#include <string>

#include "list/Fields.h"
#include "watch/DesktopWatch.h"

namespace qvlist {

// Local time with milliseconds, ISO 8601, as every line of a watch starts.
std::string IsoTime(const SYSTEMTIME& t);

std::string WatchCsvHeader();

std::string WatchLine(const SYSTEMTIME& localTime, const WindowEvent& event, bool csv);

// With /fields or /json: time and event first, then the fields. The CSV
// header row; a record, or a JSON object on a line of its own (JSON Lines).
std::string WatchFieldsHeader(const std::vector<Field>& fields);
std::string WatchRecord(const SYSTEMTIME& localTime, const WindowEvent& event, const std::vector<Field>& fields,
                        bool json);

}  // namespace qvlist
