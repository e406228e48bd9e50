// The fields a record of a window may hold, by the names /fields takes, and
// their values as CSV and JSON write them.
#pragma once

#include <string>
#include <vector>

#include "WindowFacts.h"

namespace qvlist {

enum class Field {
    Handle, Pid, Exe, Path, Class, Title, Visible, Minimized, Maximized, Topmost, Enabled, Hung, Cloaked, Owner,
    X, Y, Width, Height,
};

// Every field, in the order /json writes them without /fields.
const std::vector<Field>& AllFields();
// What /csv writes without /fields: handle, pid, class, title.
const std::vector<Field>& CsvFields();

const char* FieldName(Field field);

// Names separated by commas, in the order given; false for an unknown or
// repeated name or an empty one.
bool ParseFieldList(const std::wstring& list, std::vector<Field>& fields);

// The WindowFact bits the fields are read from.
unsigned FactsOf(const std::vector<Field>& fields);

// The value as a CSV field: states true or false, no owner as nothing.
std::string CsvValue(const WindowFacts& facts, Field field);
// The value as JSON: handles and text as strings, no owner as null.
void AppendJsonValue(std::string& out, const WindowFacts& facts, Field field);

}  // namespace qvlist
