// The fields a record of a control may hold, by the names /fields takes
// with /controls, and their values as CSV and JSON write them.
#pragma once

#include <string>
#include <vector>

#include "ControlFacts.h"

namespace qvlist {

enum class ControlField {
    Window, Handle, Parent, ClassNN, Class, Id, Text, Hung, Unasked, Visible, Enabled, Focused,
    X, Y, Width, Height, ClientX, ClientY,
};

// Every field, in the order /json writes them without /fields.
const std::vector<ControlField>& AllControlFields();
// What /csv writes without /fields: window, handle, classnn, id, text.
const std::vector<ControlField>& CsvControlFields();

const char* ControlFieldName(ControlField field);

// Names separated by commas, in any letter case, each once; false for an
// unknown, repeated or empty one.
bool ParseControlFieldList(const std::wstring& list, std::vector<ControlField>& fields);

// The ControlFact bits the fields are read from.
unsigned ControlFactsOf(const std::vector<ControlField>& fields);

// The value as a CSV field: states true or false.
std::string ControlCsvValue(const ControlFacts& facts, ControlField field);
// The value as JSON: handles and text as strings, numbers and states bare.
void AppendControlJsonValue(std::string& out, const ControlFacts& facts, ControlField field);

}  // namespace qvlist
