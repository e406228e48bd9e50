#include "list/ControlFields.h"

#include "list/FieldTable.h"
#include "list/JsonText.h"

namespace qvlist {

namespace {

using Kind = ValueKind;

const FieldInfo<ControlField> kFields[] = {
    {ControlField::Window, "window", 0, Kind::Handle},
    {ControlField::Handle, "handle", 0, Kind::Handle},
    {ControlField::Parent, "parent", kControlParent, Kind::Handle},
    {ControlField::ClassNN, "classnn", 0, Kind::Text},
    {ControlField::Class, "class", 0, Kind::Text},
    {ControlField::Id, "id", kControlId, Kind::Number},
    {ControlField::Text, "text", kControlText, Kind::Text},
    {ControlField::Hung, "hung", kControlText, Kind::State},
    {ControlField::Unasked, "unasked", kControlText, Kind::State},
    {ControlField::Visible, "visible", kControlStyle, Kind::State},
    {ControlField::Enabled, "enabled", kControlStyle, Kind::State},
    {ControlField::Focused, "focused", kControlFocus, Kind::State},
    {ControlField::X, "x", kControlPlace, Kind::Number},
    {ControlField::Y, "y", kControlPlace, Kind::Number},
    {ControlField::Width, "width", kControlPlace, Kind::Number},
    {ControlField::Height, "height", kControlPlace, Kind::Number},
    {ControlField::ClientX, "clientx", kControlPlace, Kind::Number},
    {ControlField::ClientY, "clienty", kControlPlace, Kind::Number},
};

const FieldInfo<ControlField>& Info(ControlField field) { return kFields[static_cast<std::size_t>(field)]; }

std::string State(bool on) { return on ? "true" : "false"; }

std::string Plain(const ControlFacts& f, ControlField field) {
    switch (field) {
    case ControlField::Window: return HandleText(f.window);
    case ControlField::Handle: return HandleText(f.handle);
    case ControlField::Parent: return HandleText(f.parent);
    case ControlField::ClassNN: return f.classNN;
    case ControlField::Class: return f.className;
    case ControlField::Id: return std::to_string(f.id);
    case ControlField::Text: return f.text;
    case ControlField::Hung: return State(f.hung);
    case ControlField::Unasked: return State(f.unasked);
    case ControlField::Visible: return State(f.visible);
    case ControlField::Enabled: return State(f.enabled);
    case ControlField::Focused: return State(f.focused);
    case ControlField::X: return std::to_string(f.x);
    case ControlField::Y: return std::to_string(f.y);
    case ControlField::Width: return std::to_string(f.width);
    case ControlField::Height: return std::to_string(f.height);
    case ControlField::ClientX: return std::to_string(f.clientX);
    case ControlField::ClientY: return std::to_string(f.clientY);
    }
    return {};
}

}  // namespace

const std::vector<ControlField>& AllControlFields() {
    static const std::vector<ControlField> all = TableFields(kFields);
    return all;
}

const std::vector<ControlField>& CsvControlFields() {
    static const std::vector<ControlField> csv = {ControlField::Window, ControlField::Handle, ControlField::ClassNN,
                                                  ControlField::Id, ControlField::Text};
    return csv;
}

const char* ControlFieldName(ControlField field) { return Info(field).name; }

bool ParseControlFieldList(const std::wstring& list, std::vector<ControlField>& fields) {
    return ParseFieldNames(list, kFields, fields);
}

unsigned ControlFactsOf(const std::vector<ControlField>& fields) { return TableFacts(kFields, fields); }

std::string ControlCsvValue(const ControlFacts& facts, ControlField field) { return Plain(facts, field); }

void AppendControlJsonValue(std::string& out, const ControlFacts& facts, ControlField field) {
    switch (Info(field).kind) {
    case Kind::Text:
    case Kind::Handle: AppendJsonString(out, Plain(facts, field)); return;
    case Kind::Number:
    case Kind::State: out += Plain(facts, field); return;
    }
}

}  // namespace qvlist
