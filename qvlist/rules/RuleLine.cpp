#include "rules/RuleLine.h"

#include <cstdio>
#include <vector>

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

std::string RuleCsvHeader(bool numbered) {
    std::vector<std::string> names{"time", "action", "result", "handle", "pid", "image", "class", "title", "reason"};
    if (numbered) names.insert(names.begin() + 1, "rule");
    return CsvRecord(names);
}

std::string RuleLine(const SYSTEMTIME& localTime, const RuleEvent& e, char format) {
    const WatchedWindow& w = e.window;
    const std::string rule = std::to_string(e.rule);
    if (format == 'c') {
        std::vector<std::string> fields{IsoTime(localTime), e.action,    e.result,    HandleText(e.handle),
                                        std::to_string(w.processId), w.exe, w.className, w.title, e.why};
        if (e.rule > 0) fields.insert(fields.begin() + 1, rule);
        return CsvRecord(fields);
    }
    if (format == 'j') {
        std::string json = "{";
        AppendMember(json, "time", IsoTime(localTime));
        if (e.rule > 0) json += ",\"rule\":" + rule;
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
    if (e.rule > 0) line.append(" ").append(rule);
    line.append(" ").append(e.action).append(" ").append(e.result).append(" ").append(HandleText(e.handle));
    // A field never left out: an image that cannot be read is "-".
    line.append(" ").append(std::to_string(w.processId)).append(" ").append(w.exe.empty() ? "-" : w.exe).append(" ");
    line.append(ReportLine(w.title, w.className));
    if (!e.why.empty()) line.append(" -- ").append(e.why);
    return BlankControlCharacters(line) + "\r\n";
}

}  // namespace qvlist
