#include "ListText.h"

#include "ControlCharacters.h"
#include "CsvRecord.h"
#include "StringList.h"
#include "WindowReport.h"
#include "WindowRecords.h"

namespace qvlist {

std::string ListText(const Options& options) {
    if (!options.csv && !options.utf8) {
        vcl::TStringList lines;
        GatherWindowLines(options.empty, lines);
        std::string text;
        for (const std::string& line : lines) text.append(BlankControlCharacters(line)).append("\r\n");
        return text;
    }
    const auto records = GatherWindowRecords(options.empty, options.utf8 ? Reading::Wide : Reading::Ansi);
    std::string text = options.csv ? CsvRecord({"handle", "pid", "class", "title"}) : std::string();
    for (const WindowRecord& r : records) {
        if (options.csv)
            text += CsvRecord({HandleText(r.handle), std::to_string(r.processId), r.className, r.title});
        else
            text.append(BlankControlCharacters(ReportLine(r.title, r.className))).append("\r\n");
    }
    return text;
}

}  // namespace qvlist
