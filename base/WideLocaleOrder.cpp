// The wide forms, apart: std::wstring costs a program that never uses it
// about 35 KB.
#include "LocaleOrder.h"
#include "StringList.h"

namespace vcl {

int CompareLocaleText(const std::wstring& a, const std::wstring& b) { return locale_order::CompareLocale(a, b); }

std::vector<std::size_t> LocaleOrder(const std::vector<std::wstring>& strings) { return locale_order::Order(strings); }

}  // namespace vcl
