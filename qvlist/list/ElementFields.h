// The fields a record of an accessible element may hold, by the names
// /fields takes with /elements, and elements as qvlist writes them: plain
// lines "name : role" indented two spaces a level, CSV records after a
// header row, or a JSON array.
#pragma once

#include <string>
#include <vector>

#include "AccessibleElement.h"
#include "WindowReading.h"

namespace qvlist {

enum class ElementField {
    Window, Path, Depth, Role, Name, Value, Description, States, Enabled, Focused, Checked, Selected, Expanded,
    Offscreen, DefaultAction, Shortcut, X, Y, Width, Height, Handle, Hung, Unasked, Selector,
};

// An element as written: its facts, and the switches that pick it alone.
struct ElementRecord {
    ElementFacts facts;
    std::wstring selector;
};

struct ElementFormat {
    bool csv = false, json = false;
    std::vector<ElementField> fields;  // /fields; empty: the format's own

    const std::vector<ElementField>& Columns() const;
    // The ElementFact bits the output needs.
    unsigned Facts() const;
    bool WantsSelector() const;
};

// Names separated by commas, in any letter case, each once; false for an
// unknown, repeated or empty one.
bool ParseElementFieldList(const std::wstring& list, std::vector<ElementField>& fields);

// Plain lines cut at 79 characters, control characters as spaces; CSV and
// JSON carry the whole texts. Texts in the reading's encoding.
std::string ElementListOf(const ElementFormat& format, Reading reading, const std::vector<ElementRecord>& elements);

}  // namespace qvlist
