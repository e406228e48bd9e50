#include "list/Fields.h"

#include "list/FieldTable.h"
#include "list/JsonText.h"

namespace qvlist {

namespace {

using Kind = ValueKind;

const FieldInfo<Field> kFields[] = {
    {Field::Handle, "handle", 0, Kind::Handle},
    {Field::Pid, "pid", kFactProcess, Kind::Number},
    {Field::Exe, "exe", kFactImage, Kind::Text},
    {Field::Path, "path", kFactImage, Kind::Text},
    {Field::Class, "class", kFactClass, Kind::Text},
    {Field::Title, "title", kFactTitle, Kind::Text},
    {Field::Visible, "visible", kFactStyle, Kind::State},
    {Field::Minimized, "minimized", kFactStyle, Kind::State},
    {Field::Maximized, "maximized", kFactStyle, Kind::State},
    {Field::Topmost, "topmost", kFactExStyle, Kind::State},
    {Field::Enabled, "enabled", kFactStyle, Kind::State},
    {Field::Hung, "hung", kFactHung, Kind::State},
    {Field::Cloaked, "cloaked", kFactCloaked, Kind::State},
    {Field::Owner, "owner", kFactOwner, Kind::Handle},
    {Field::X, "x", kFactFrame, Kind::Number},
    {Field::Y, "y", kFactFrame, Kind::Number},
    {Field::Width, "width", kFactFrame, Kind::Number},
    {Field::Height, "height", kFactFrame, Kind::Number},
};

const FieldInfo<Field>& Info(Field field) { return kFields[static_cast<std::size_t>(field)]; }

// Text, number and state values as they stand in both formats.
std::string Plain(const WindowFacts& f, Field field) {
    switch (field) {
    case Field::Pid: return std::to_string(f.processId);
    case Field::Exe: return f.exe;
    case Field::Path: return f.path;
    case Field::Class: return f.className;
    case Field::Title: return f.title;
    case Field::Visible: return f.visible ? "true" : "false";
    case Field::Minimized: return f.minimized ? "true" : "false";
    case Field::Maximized: return f.maximized ? "true" : "false";
    case Field::Topmost: return f.topmost ? "true" : "false";
    case Field::Enabled: return f.enabled ? "true" : "false";
    case Field::Hung: return f.hung ? "true" : "false";
    case Field::Cloaked: return f.cloaked ? "true" : "false";
    case Field::X: return std::to_string(f.x);
    case Field::Y: return std::to_string(f.y);
    case Field::Width: return std::to_string(f.width);
    case Field::Height: return std::to_string(f.height);
    case Field::Handle: return HandleText(f.handle);
    case Field::Owner: return f.owner ? HandleText(f.owner) : std::string();
    }
    return {};
}

}  // namespace

const std::vector<Field>& AllFields() {
    static const std::vector<Field> all = TableFields(kFields);
    return all;
}

const std::vector<Field>& CsvFields() {
    static const std::vector<Field> csv = {Field::Handle, Field::Pid, Field::Class, Field::Title};
    return csv;
}

const char* FieldName(Field field) { return Info(field).name; }

bool ParseFieldList(const std::wstring& list, std::vector<Field>& fields) {
    return ParseFieldNames(list, kFields, fields);
}

unsigned FactsOf(const std::vector<Field>& fields) { return TableFacts(kFields, fields); }

std::string CsvValue(const WindowFacts& facts, Field field) { return Plain(facts, field); }

void AppendJsonValue(std::string& out, const WindowFacts& facts, Field field) {
    switch (Info(field).kind) {
    case Kind::Text: AppendJsonString(out, Plain(facts, field)); return;
    case Kind::Handle:
        if (field == Field::Owner && !facts.owner) out += "null";
        else AppendJsonString(out, Plain(facts, field));
        return;
    case Kind::Number:
    case Kind::State: out += Plain(facts, field); return;
    }
}

}  // namespace qvlist
