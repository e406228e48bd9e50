// Reading a layout's property values as the kind a property needs; a value of
// another kind is an error that names the line.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "FormFile.h"

namespace vcl {

// Names in a layout are case-insensitive, as the format's users expect.
bool SameText(const std::string& a, const char* b);

[[noreturn]] void ThrowUnknownProperty(const FormProperty& p, const std::string& className);

int AsInteger(const FormProperty& p);
std::string AsString(const FormProperty& p);
bool AsBoolean(const FormProperty& p);
const std::string& AsIdentifier(const FormProperty& p);
const std::vector<std::string>& AsStringList(const FormProperty& p);
const std::vector<std::string>& AsSet(const FormProperty& p);

// One of the named constants, e.g. {{"taCenter", 2}, ...}.
int AsEnum(const FormProperty& p, std::initializer_list<std::pair<const char*, int>> names);

}  // namespace vcl
