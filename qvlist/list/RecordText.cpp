#include "list/RecordText.h"

#include "list/CsvRecord.h"
#include "list/JsonText.h"

namespace qvlist {

std::string CsvHeader(const Leading& leading, const std::vector<Field>& fields) {
    std::string record;
    for (const auto& l : leading) record.append(record.empty() ? "" : ",").append(l.first);
    for (const Field field : fields) record.append(record.empty() ? "" : ",").append(FieldName(field));
    return record + "\r\n";
}

std::string CsvFieldsRecord(const Leading& leading, const WindowFacts& facts, const std::vector<Field>& fields) {
    std::string record;
    bool first = true;
    const auto add = [&](const std::string& value) {
        if (!first) record += ',';
        first = false;
        AppendCsvField(record, value);
    };
    for (const auto& l : leading) add(l.second);
    for (const Field field : fields) add(CsvValue(facts, field));
    return record + "\r\n";
}

std::string JsonObject(const Leading& leading, const WindowFacts& facts, const std::vector<Field>& fields) {
    std::string object = "{";
    for (const auto& l : leading) {
        if (object.size() > 1) object += ',';
        AppendJsonString(object, l.first);
        object += ':';
        AppendJsonString(object, l.second);
    }
    for (const Field field : fields) {
        if (object.size() > 1) object += ',';
        AppendJsonString(object, FieldName(field));
        object += ':';
        AppendJsonValue(object, facts, field);
    }
    return object + "}";
}

}  // namespace qvlist
