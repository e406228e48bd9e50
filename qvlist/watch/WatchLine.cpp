/*
 * Turns a watch event and the local time into output: a plain line ending in CR LF, a CSV record,
 * or, with fields, a CSV record or a JSON object; each header names the same columns in the same
 * order as its records.
 */
#include "watch/WatchLine.h"

#include <cstdio>

#include "list/CsvRecord.h"
#include "list/RecordText.h"
#include "output/ControlCharacters.h"
#include "ReportLine.h"

namespace qvlist {

std::string IsoTime(const SYSTEMTIME& t) {
    char text[32];
    // Zero-padded, with milliseconds to three digits, so 5 ms reads as .005 and lines of one day
    // sort as text by time.
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

std::string WatchCsvHeader() { return CsvRecord({"time", "event", "handle", "pid", "image", "class", "title"}); }

std::string WatchLine(const SYSTEMTIME& localTime, const WindowEvent& event, bool csv) {
    const WatchedWindow& w = event.window;
    // Only the plain line goes through BlankControlCharacters; the CSV record gets the title and
    // class as they are, each as a field of its own.
    if (csv)
        return CsvRecord({IsoTime(localTime), event.name, HandleText(event.handle), std::to_string(w.processId),
                          w.exe, w.className, w.title});
    std::string line = IsoTime(localTime);
    line.append(" ").append(event.name).append(" ").append(HandleText(event.handle));
    line.append(" ").append(std::to_string(w.processId)).append(" ").append(w.exe).append(" ");
    line.append(ReportLine(w.title, w.className));
    return BlankControlCharacters(line) + "\r\n";
}

std::string WatchFieldsHeader(const std::vector<Field>& fields) { return CsvHeader({{"time", ""}, {"event", ""}}, fields); }

std::string WatchRecord(const SYSTEMTIME& localTime, const WindowEvent& event, const std::vector<Field>& fields,
                        bool json) {
    // Time and event lead every record, matching the two columns WatchFieldsHeader puts before the
    // fields.
    const Leading leading = {{"time", IsoTime(localTime)}, {"event", event.name}};
    // JSON Lines: each object gets its own CR LF; the CSV record is returned just as
    // CsvFieldsRecord makes it.
    if (json) return JsonObject(leading, event.window, fields) + "\r\n";
    return CsvFieldsRecord(leading, event.window, fields);
}

}  // namespace qvlist
