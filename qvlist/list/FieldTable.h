// What the records of windows and of controls share: a table of their
// fields (each one's name, the facts it is read from, its kind of value),
// and /fields read against it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cwctype>
#include <iterator>
#include <string>
#include <vector>

namespace qvlist {

// How a value stands in JSON: text and handles as strings, the others bare.
enum class ValueKind { Text, Number, State, Handle };

template <class Field>
struct FieldInfo {
    Field field;
    const char* name;
    unsigned facts;  // the fact bits it is read from
    ValueKind kind;
};

// Every field of the table, in its order.
template <class Field, std::size_t N>
std::vector<Field> TableFields(const FieldInfo<Field> (&table)[N]) {
    std::vector<Field> fields;
    for (const FieldInfo<Field>& info : table) fields.push_back(info.field);
    return fields;
}

// Names separated by commas, in any letter case as switches are, each
// once; false for an unknown, repeated or empty one.
template <class Field, std::size_t N>
bool ParseFieldNames(const std::wstring& list, const FieldInfo<Field> (&table)[N], std::vector<Field>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = std::min(list.find(L',', start), list.size());
        const std::wstring name = list.substr(start, comma - start);
        const auto known = std::find_if(std::begin(table), std::end(table), [&](const FieldInfo<Field>& info) {
            return std::equal(name.begin(), name.end(), info.name, info.name + std::char_traits<char>::length(info.name),
                              [](wchar_t a, char b) { return std::towlower(a) == static_cast<unsigned char>(b); });
        });
        if (known == std::end(table) || std::count(fields.begin(), fields.end(), known->field)) return false;
        fields.push_back(known->field);
        if (comma == list.size()) return true;
        start = comma + 1;
    }
}

// The fact bits the fields are read from; the table is in the fields' order.
template <class Field, std::size_t N>
unsigned TableFacts(const FieldInfo<Field> (&table)[N], const std::vector<Field>& fields) {
    unsigned facts = 0;
    for (const Field field : fields) facts |= table[static_cast<std::size_t>(field)].facts;
    return facts;
}

}  // namespace qvlist
