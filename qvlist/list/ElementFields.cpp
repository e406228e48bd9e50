#include "list/ElementFields.h"

#include "AccessibleNames.h"
#include "list/CsvRecord.h"
#include "list/FieldTable.h"
#include "list/JsonText.h"
#include "NameBuffer.h"
#include "output/ControlCharacters.h"
#include "ReportLine.h"
#include "TextCodes.h"

namespace qvlist {

namespace {

using Kind = ValueKind;
using F = ElementField;

const FieldInfo<ElementField> kFields[] = {
    {F::Window, "window", 0, Kind::Handle},
    {F::Path, "path", 0, Kind::Text},
    {F::Depth, "depth", 0, Kind::Number},
    {F::Role, "role", kElementRole, Kind::Text},
    {F::Name, "name", kElementName, Kind::Text},
    {F::Value, "value", kElementValue, Kind::Text},
    {F::Description, "description", kElementDescription, Kind::Text},
    {F::States, "states", kElementState, Kind::Text},
    {F::Enabled, "enabled", kElementState, Kind::State},
    {F::Focused, "focused", kElementState, Kind::State},
    {F::Checked, "checked", kElementState, Kind::State},
    {F::Selected, "selected", kElementState, Kind::State},
    {F::Expanded, "expanded", kElementState, Kind::State},
    {F::Offscreen, "offscreen", kElementState, Kind::State},
    {F::DefaultAction, "defaultaction", kElementDefaultAction, Kind::Text},
    {F::Shortcut, "shortcut", kElementShortcut, Kind::Text},
    {F::X, "x", kElementPlace, Kind::Number},
    {F::Y, "y", kElementPlace, Kind::Number},
    {F::Width, "width", kElementPlace, Kind::Number},
    {F::Height, "height", kElementPlace, Kind::Number},
    {F::Handle, "handle", 0, Kind::Handle},
    {F::Hung, "hung", 0, Kind::State},
    {F::Unasked, "unasked", 0, Kind::State},
    {F::Selector, "selector", kElementRole | kElementName, Kind::Text},
};

const std::vector<ElementField>& AllFields() {
    static const std::vector<ElementField> all = TableFields(kFields);
    return all;
}

const std::vector<ElementField>& CsvFields() {
    static const std::vector<ElementField> csv = {F::Window, F::Path, F::Role, F::Name, F::Value, F::States, F::Selector};
    return csv;
}

std::string State(bool on) { return on ? "true" : "false"; }

std::string Plain(const ElementRecord& r, ElementField field, UINT codePage) {
    const ElementFacts& f = r.facts;
    const auto text = [codePage](const std::wstring& w) { return Narrow(w, codePage); };
    switch (field) {
    case F::Window: return HandleText(f.window);
    case F::Path: return PathText(f.path);
    case F::Depth: return std::to_string(f.Depth());
    case F::Role: return text(f.role);
    case F::Name: return text(f.name);
    case F::Value: return text(f.value);
    case F::Description: return text(f.description);
    case F::States: return text(StateNames(f.states));
    case F::Enabled: return State(!(f.states & STATE_SYSTEM_UNAVAILABLE));
    case F::Focused: return State(f.states & STATE_SYSTEM_FOCUSED);
    case F::Checked: return State(f.states & STATE_SYSTEM_CHECKED);
    case F::Selected: return State(f.states & STATE_SYSTEM_SELECTED);
    case F::Expanded: return State(f.states & STATE_SYSTEM_EXPANDED);
    case F::Offscreen: return State(f.states & STATE_SYSTEM_OFFSCREEN);
    case F::DefaultAction: return text(f.defaultAction);
    case F::Shortcut: return text(f.shortcut);
    case F::X: return std::to_string(f.x);
    case F::Y: return std::to_string(f.y);
    case F::Width: return std::to_string(f.width);
    case F::Height: return std::to_string(f.height);
    case F::Handle: return HandleText(f.handle);
    case F::Hung: return State(f.hung);
    case F::Unasked: return State(f.unasked);
    case F::Selector: return text(r.selector);
    }
    return {};
}

// The name as the list's 79-character names, never half a pair.
std::wstring Cut(std::wstring text) {
    if (text.size() <= kNameMaxLength) return text;
    std::size_t length = kNameMaxLength;
    if (IS_HIGH_SURROGATE(text[length - 1])) --length;
    text.resize(length);
    return text;
}

}  // namespace

const std::vector<ElementField>& ElementFormat::Columns() const {
    return !fields.empty() ? fields : json ? AllFields() : CsvFields();
}

unsigned ElementFormat::Facts() const {
    return csv || json ? TableFacts(kFields, Columns()) : kElementRole | kElementName;
}

bool ElementFormat::WantsSelector() const {
    if (!csv && !json) return false;
    for (const ElementField f : Columns())
        if (f == F::Selector) return true;
    return false;
}

bool ParseElementFieldList(const std::wstring& list, std::vector<ElementField>& fields) {
    return ParseFieldNames(list, kFields, fields);
}

std::string ElementListOf(const ElementFormat& format, Reading reading, const std::vector<ElementRecord>& elements) {
    const UINT codePage = reading == Reading::Wide ? CP_UTF8 : CP_ACP;
    const std::vector<ElementField>& fields = format.Columns();
    std::string text;
    if (format.csv) {
        std::string header;
        for (const ElementField f : fields) header.append(header.empty() ? "" : ",").append(kFields[static_cast<int>(f)].name);
        text = header + "\r\n";
    }
    if (format.json) text = elements.empty() ? "[]\r\n" : "[\r\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ElementRecord& r = elements[i];
        if (format.csv) {
            std::string record;
            for (std::size_t c = 0; c < fields.size(); ++c) {
                if (c > 0) record += ',';
                AppendCsvField(record, Plain(r, fields[c], codePage));
            }
            text += record + "\r\n";
        } else if (format.json) {
            std::string object = "{";
            for (std::size_t c = 0; c < fields.size(); ++c) {
                const FieldInfo<ElementField>& info = kFields[static_cast<int>(fields[c])];
                if (c > 0) object += ',';
                AppendJsonString(object, info.name);
                object += ':';
                if (info.kind == Kind::Text || info.kind == Kind::Handle)
                    AppendJsonString(object, Plain(r, fields[c], codePage));
                else
                    object += Plain(r, fields[c], codePage);
            }
            text.append(object).append(i + 1 < elements.size() ? "},\r\n" : "}\r\n]\r\n");
        } else {
            const std::string line = ReportLine(Narrow(Cut(r.facts.name), codePage), Narrow(r.facts.role, codePage));
            text.append(2 * r.facts.Depth(), ' ').append(BlankControlCharacters(line)).append("\r\n");
        }
    }
    return text;
}

}  // namespace qvlist
