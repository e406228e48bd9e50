#include "Fields.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

#include "JsonText.h"

namespace qvlist {

namespace {

enum class Kind { Text, Number, State, Handle };

struct FieldInfo {
    Field field;
    const char* name;
    unsigned facts;
    Kind kind;
};

const FieldInfo kFields[] = {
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

const FieldInfo& Info(Field field) { return kFields[static_cast<std::size_t>(field)]; }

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
    static const std::vector<Field> all = [] {
        std::vector<Field> fields;
        for (const FieldInfo& info : kFields) fields.push_back(info.field);
        return fields;
    }();
    return all;
}

const std::vector<Field>& CsvFields() {
    static const std::vector<Field> csv = {Field::Handle, Field::Pid, Field::Class, Field::Title};
    return csv;
}

const char* FieldName(Field field) { return Info(field).name; }

// Names in any letter case, as switches are.
bool ParseFieldList(const std::wstring& list, std::vector<Field>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = std::min(list.find(L',', start), list.size());
        const std::wstring name = list.substr(start, comma - start);
        const auto known = std::find_if(std::begin(kFields), std::end(kFields), [&](const FieldInfo& info) {
            return std::equal(name.begin(), name.end(), info.name, info.name + std::char_traits<char>::length(info.name),
                              [](wchar_t a, char b) { return std::towlower(a) == static_cast<unsigned char>(b); });
        });
        if (known == std::end(kFields) || std::count(fields.begin(), fields.end(), known->field)) return false;
        fields.push_back(known->field);
        if (comma == list.size()) return true;
        start = comma + 1;
    }
}

unsigned FactsOf(const std::vector<Field>& fields) {
    unsigned facts = 0;
    for (const Field field : fields) facts |= Info(field).facts;
    return facts;
}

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
