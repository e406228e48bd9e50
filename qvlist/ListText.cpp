#include "ListText.h"

#include "RecordText.h"
#include "StringList.h"
#include "WindowRecords.h"
#include "WindowReport.h"

namespace qvlist {

List ListText(const Options& options) {
    List list;
    if (!options.csv && !options.json && !options.utf8 && !options.selection.Given()) {
        vcl::TStringList lines;
        GatherWindowLines(options.empty, lines);
        list.text = lines.Text();
        list.windows = lines.Count();
        return list;
    }
    const std::vector<Field>& fields =
        !options.fields.empty() ? options.fields : options.json ? AllFields() : CsvFields();
    const bool plain = !options.csv && !options.json;
    const Reading reading = options.utf8 || options.json ? Reading::Wide : Reading::Ansi;
    const auto windows = SelectWindows(options.selection, options.empty, reading, plain ? 0 : FactsOf(fields));
    list.windows = windows.size();
    if (options.csv) list.text = CsvHeader({}, fields);
    if (options.json) list.text = windows.empty() ? "[]\r\n" : "[\r\n";
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const WindowFacts& f = windows[i];
        if (options.csv)
            list.text += CsvFieldsRecord({}, f, fields);
        else if (options.json)
            list.text.append(JsonObject({}, f, fields)).append(i + 1 < windows.size() ? ",\r\n" : "\r\n]\r\n");
        else
            list.text.append(ReportLine(f.title, f.className)).append("\r\n");
    }
    return list;
}

}  // namespace qvlist
