// RFC 4180 records: fields separated by commas, a field quoted (its quotes
// doubled) when it holds a comma, a quote, CR or LF; CR LF after each record.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace qvlist {

void AppendCsvField(std::string& record, const std::string& field);

std::string CsvRecord(std::initializer_list<std::string> fields);
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace qvlist
