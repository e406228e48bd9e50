#include "WatchLine.h"

#include <cstdio>

#include "ControlCharacters.h"
#include "CsvRecord.h"
#include "ReportLine.h"

namespace qvlist {

namespace {

std::string IsoTime(const SYSTEMTIME& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

}  // namespace

std::string WatchCsvHeader() { return CsvRecord({"time", "event", "handle", "pid", "image", "class", "title"}); }

std::string WatchLine(const SYSTEMTIME& localTime, const WindowEvent& event, bool csv) {
    const WatchedWindow& w = event.window;
    if (csv)
        return CsvRecord({IsoTime(localTime), event.name, HandleText(event.handle), std::to_string(w.processId),
                          w.image, w.className, w.title});
    std::string line = IsoTime(localTime);
    line.append(" ").append(event.name).append(" ").append(HandleText(event.handle));
    line.append(" ").append(std::to_string(w.processId)).append(" ").append(w.image).append(" ");
    line.append(ReportLine(w.title, w.className));
    return BlankControlCharacters(line) + "\r\n";
}

}  // namespace qvlist
