#include "list/ListText.h"

#include "list/RecordText.h"
#include "output/ControlCharacters.h"
#include "select/WindowRecords.h"
#include "StringList.h"
#include "WindowReport.h"

namespace qvlist {

std::string ListOf(const ListFormat& format, const std::vector<WindowFacts>& windows) {
    const std::vector<Field>& fields = format.Columns();
    std::string text;
    if (format.csv) text = CsvHeader({}, fields);
    if (format.json) text = windows.empty() ? "[]\r\n" : "[\r\n";
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const WindowFacts& f = windows[i];
        if (format.csv)
            text += CsvFieldsRecord({}, f, fields);
        else if (format.json)
            text.append(JsonObject({}, f, fields)).append(i + 1 < windows.size() ? ",\r\n" : "\r\n]\r\n");
        else
            text.append(BlankControlCharacters(ReportLine(f.title, f.className))).append("\r\n");
    }
    return text;
}

List ListText(const Selection& selection, const ListFormat& format) {
    List list;
    if (!format.csv && !format.json && !format.utf8 && !selection.Given()) {
        // The report itself, as the main window's click makes it.
        vcl::TStringList lines;
        GatherWindowLines(selection.includeUntitled, lines);
        for (const std::string& line : lines) list.text.append(BlankControlCharacters(line)).append("\r\n");
        list.windows = lines.Count();
        return list;
    }
    const auto windows = SelectWindows(selection, format.NameReading(), format.Facts());
    list.windows = windows.size();
    list.text = ListOf(format, windows);
    return list;
}

}  // namespace qvlist
