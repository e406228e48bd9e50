#include "rules/RuleLine.h"

#include <cstdio>

#include "list/CsvRecord.h"
#include "list/JsonText.h"
#include "output/ControlCharacters.h"
#include "ReportLine.h"
#include "watch/WatchLine.h"

namespace qvlist {

namespace {

void AppendMember(std::string& out, const char* name, const std::string& value) {
    if (out.size() > 1) out += ',';
    AppendJsonString(out, name);
    out += ':';
    AppendJsonString(out, value);
}

}  // namespace

std::string RuleCsvHeader() {
    return CsvRecord({"time", "action", "result", "handle", "pid", "image", "class", "title", "reason"});
}

std::string RuleLine(const SYSTEMTIME& localTime, const RuleEvent& e, char format) {
    const WatchedWindow& w = e.window;
    if (format == 'c')
        return CsvRecord({IsoTime(localTime), e.action, e.result, HandleText(e.handle), std::to_string(w.processId),
                          w.exe, w.className, w.title, e.why});
    if (format == 'j') {
        std::string json = "{";
        AppendMember(json, "time", IsoTime(localTime));
        AppendMember(json, "action", e.action);
        AppendMember(json, "result", e.result);
        AppendMember(json, "handle", HandleText(e.handle));
        json += ",\"pid\":" + std::to_string(w.processId);
        AppendMember(json, "image", w.exe);
        AppendMember(json, "class", w.className);
        AppendMember(json, "title", w.title);
        if (!e.why.empty()) AppendMember(json, "reason", e.why);
        return json + "}\r\n";
    }
    std::string line = IsoTime(localTime);
    line.append(" ").append(e.action).append(" ").append(e.result).append(" ").append(HandleText(e.handle));
    line.append(" ").append(std::to_string(w.processId)).append(" ").append(w.exe).append(" ");
    line.append(ReportLine(w.title, w.className));
    if (!e.why.empty()) line.append(" -- ").append(e.why);
    return BlankControlCharacters(line) + "\r\n";
}

}  // namespace qvlist
