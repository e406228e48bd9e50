/*
 * Appends, sorts and joins the list's strings, with locale comparison and ordering passed on to
 * locale_order; Sort moves strings into the order given by LocaleOrder.
 */
#include "StringList.h"

#include "LocaleOrder.h"

namespace vcl {

int CompareLocaleText(const std::string& a, const std::string& b) { return locale_order::CompareLocale(a, b); }

std::vector<std::size_t> LocaleOrder(const std::vector<std::string>& strings) { return locale_order::Order(strings); }

void TStringList::AddStrings(const TStringList& other) {
    strings_.insert(strings_.end(), other.strings_.begin(), other.strings_.end());
}

void TStringList::Sort() {
    if (strings_.size() < 2) return;
    std::vector<std::string> sorted;
    sorted.reserve(strings_.size());
    // Each index taken from LocaleOrder moves one string out of strings_, whose moved-from husks
    // are then dropped by the swap.
    for (std::size_t i : LocaleOrder(strings_)) sorted.push_back(std::move(strings_[i]));
    strings_.swap(sorted);
}

std::string TStringList::Text() const {
    std::size_t size = 0;
    // Two more per string for its CR LF: {"a", "bc"} needs 7 characters, "a\r\nbc\r\n".
    for (const std::string& s : strings_) size += s.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& s : strings_) {
        text += s;
        text += "\r\n";
    }
    return text;
}

}  // namespace vcl
