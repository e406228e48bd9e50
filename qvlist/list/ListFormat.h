// How qvlist writes windows: plain lines, CSV or JSON, which fields, and in
// which width the names are read.
#pragma once

#include <vector>

#include "list/Fields.h"
#include "WindowFacts.h"

namespace qvlist {

struct ListFormat {
    bool csv = false;
    bool json = false;
    bool utf8 = false;
    std::vector<Field> fields;  // /fields; empty: the format's own

    // Names read wide for /utf8 and /json, else in the ANSI code page.
    Reading NameReading() const { return utf8 || json ? Reading::Wide : Reading::Ansi; }
    // The columns of a CSV record or the members of a JSON object.
    const std::vector<Field>& Columns() const { return !fields.empty() ? fields : json ? AllFields() : CsvFields(); }
    // The facts the records need besides class and title.
    unsigned Facts() const { return csv || json ? FactsOf(Columns()) : 0; }
};

}  // namespace qvlist
