#include "ListText.h"

#include "ControlCharacters.h"
#include "RecordText.h"
#include "StringList.h"
#include "WindowRecords.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

const std::vector<Field>& FieldsOf(const Options& options) {
    return !options.fields.empty() ? options.fields : options.json ? AllFields() : CsvFields();
}

}  // namespace

Reading ListReading(const Options& options) {
    return options.utf8 || options.json ? Reading::Wide : Reading::Ansi;
}

unsigned ListFacts(const Options& options) {
    return options.csv || options.json ? FactsOf(FieldsOf(options)) : 0;
}

std::string ListOf(const Options& options, const std::vector<WindowFacts>& windows) {
    const std::vector<Field>& fields = FieldsOf(options);
    std::string text;
    if (options.csv) text = CsvHeader({}, fields);
    if (options.json) text = windows.empty() ? "[]\r\n" : "[\r\n";
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const WindowFacts& f = windows[i];
        if (options.csv)
            text += CsvFieldsRecord({}, f, fields);
        else if (options.json)
            text.append(JsonObject({}, f, fields)).append(i + 1 < windows.size() ? ",\r\n" : "\r\n]\r\n");
        else
            text.append(BlankControlCharacters(ReportLine(f.title, f.className))).append("\r\n");
    }
    return text;
}

List ListText(const Options& options) {
    List list;
    if (!options.csv && !options.json && !options.utf8 && !options.selection.Given()) {
        vcl::TStringList lines;
        GatherWindowLines(options.empty, lines);
        for (const std::string& line : lines) list.text.append(BlankControlCharacters(line)).append("\r\n");
        list.windows = lines.Count();
        return list;
    }
    const auto windows = SelectWindows(options.selection, options.empty, ListReading(options), ListFacts(options));
    list.windows = windows.size();
    list.text = ListOf(options, windows);
    return list;
}

}  // namespace qvlist
