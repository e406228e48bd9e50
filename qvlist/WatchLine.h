// The watch's lines: local time with milliseconds (ISO 8601), the event,
// handle, process id, image name and "title : class"; or the same as RFC
// 4180 records after a header.
#pragma once

#include <windows.h>

#include <string>

#include "DesktopWatch.h"

namespace qvlist {

std::string WatchCsvHeader();

std::string WatchLine(const SYSTEMTIME& localTime, const WindowEvent& event, bool csv);

}  // namespace qvlist
