// Controls as qvlist writes them, CR LF after every line: plain lines
// "text : ClassNN", CSV records after a header row, or a JSON array.
#pragma once

#include <string>
#include <vector>

#include "ControlFacts.h"
#include "list/ControlFields.h"

namespace qvlist {

struct ControlFormat {
    bool csv = false, json = false;
    std::vector<ControlField> fields;  // /fields; empty: the format's own

    const std::vector<ControlField>& Columns() const {
        return !fields.empty() ? fields : json ? AllControlFields() : CsvControlFields();
    }
    // The facts the output needs.
    unsigned Facts() const { return csv || json ? ControlFactsOf(Columns()) : kControlText; }
};

// The plain line's text: cut at 79 characters (never half a pair, never
// half a character of the code page), as the list cuts titles, its control
// characters spaces; CSV and JSON carry the whole text.
std::string ControlListOf(const ControlFormat& format, Reading reading, const std::vector<ControlFacts>& controls);

}  // namespace qvlist
