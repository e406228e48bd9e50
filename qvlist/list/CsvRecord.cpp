#include "list/CsvRecord.h"

namespace qvlist {

void AppendCsvField(std::string& record, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        record += field;
        return;
    }
    record += '"';
    for (const char c : field) {
        if (c == '"') record += '"';
        record += c;
    }
    record += '"';
}

std::string CsvRecord(std::initializer_list<std::string> fields) {
    return CsvRecord(std::vector<std::string>(fields));
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string record;
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) record += ',';
        first = false;
        AppendCsvField(record, field);
    }
    record += "\r\n";
    return record;
}

}  // namespace qvlist
