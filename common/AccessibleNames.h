// Roles and states by names that do not change with the user's language:
// the platform's constant's name without its prefix, in lower case
// (ROLE_SYSTEM_PUSHBUTTON: "pushbutton"; STATE_SYSTEM_UNAVAILABLE:
// "unavailable"). The localised texts the platform gives are for people.
#pragma once

#include <string>

// The role's name; a number the platform defines no name for, as digits.
std::wstring RoleName(long role);
// The role a name (any letter case) or a number stands for; false for none.
bool RoleOfName(const std::wstring& name, long& role);
// The names of the states set, in bit order, joined by "|".
std::wstring StateNames(unsigned long states);
