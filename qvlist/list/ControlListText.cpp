#include "list/ControlListText.h"

#include "list/CsvRecord.h"
#include "list/JsonText.h"
#include "output/ControlCharacters.h"
#include "ReportLine.h"
#include "TextCodes.h"

namespace qvlist {

namespace {

// The text as the list's 79-character names: cut in UTF-16, never between
// the halves of a pair, then back in the reading's encoding.
std::string Cut(const std::string& text, Reading reading) {
    const UINT codePage = reading == Reading::Wide ? CP_UTF8 : CP_ACP;
    std::wstring wide = Widen(text, codePage);
    if (wide.size() <= kNameMaxLength) return text;
    std::size_t length = kNameMaxLength;
    if (IS_HIGH_SURROGATE(wide[length - 1])) --length;
    wide.resize(length);
    return Narrow(wide, codePage);
}

std::string CsvHeader(const std::vector<ControlField>& fields) {
    std::string record;
    for (const ControlField field : fields) record.append(record.empty() ? "" : ",").append(ControlFieldName(field));
    return record + "\r\n";
}

std::string CsvRecordOf(const ControlFacts& facts, const std::vector<ControlField>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        AppendCsvField(record, ControlCsvValue(facts, fields[i]));
    }
    return record + "\r\n";
}

std::string JsonObjectOf(const ControlFacts& facts, const std::vector<ControlField>& fields) {
    std::string object = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) object += ',';
        AppendJsonString(object, ControlFieldName(fields[i]));
        object += ':';
        AppendControlJsonValue(object, facts, fields[i]);
    }
    return object + "}";
}

}  // namespace

std::string ControlListOf(const ControlFormat& format, Reading reading, const std::vector<ControlFacts>& controls) {
    const std::vector<ControlField>& fields = format.Columns();
    std::string text;
    if (format.csv) text = CsvHeader(fields);
    if (format.json) text = controls.empty() ? "[]\r\n" : "[\r\n";
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlFacts& c = controls[i];
        if (format.csv)
            text += CsvRecordOf(c, fields);
        else if (format.json)
            text.append(JsonObjectOf(c, fields)).append(i + 1 < controls.size() ? ",\r\n" : "\r\n]\r\n");
        else
            text.append(BlankControlCharacters(ReportLine(Cut(c.text, reading), c.classNN))).append("\r\n");
    }
    return text;
}

}  // namespace qvlist
