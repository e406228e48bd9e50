// TStringList: an unsorted list of 8-bit strings that accepts duplicates and
// sorts by the user's locale, ignoring letter case. Each string may carry an
// object, a pointer-sized value that goes where its string goes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vcl {

class TStringList {
public:
    void Add(std::string s) { strings_.push_back(std::move(s)); }
    void AddObject(std::string s, void* object);
    void AddStrings(const TStringList& other);
    const std::string& Strings(std::size_t index) const { return strings_.at(index); }
    // Null for a string added without one.
    void* Objects(std::size_t index) const;
    std::size_t Count() const { return strings_.size(); }
    void Clear() {
        strings_.clear();
        objects_.clear();
    }

    // Ascending as CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE) orders;
    // lines it calls equal are ordered by their bytes, so that two sorts of
    // the same lines give the same text. Keeps the lines it sorted last with
    // their keys, about three times their own bytes: the next sort of much
    // the same lines is then several times cheaper.
    void Sort();

    // Each string followed by CR LF.
    std::string Text() const;

    auto begin() const { return strings_.begin(); }
    auto end() const { return strings_.end(); }

private:
    std::vector<std::string> strings_;
    // Empty until an object is added; then as long as strings_ at each
    // AddObject, shorter after plain Adds (null objects).
    std::vector<void*> objects_;
};

// The locale comparison the sort follows: <0, 0, >0. Throws when the
// platform cannot compare. The wide one is CompareStringW's, same locale and flags.
int CompareLocaleText(const std::string& a, const std::string& b);
int CompareLocaleText(const std::wstring& a, const std::wstring& b);

// The order Sort gives, remembering these lines for the next sort as Sort
// does: indices into strings.
std::vector<std::size_t> SortOrder(const std::vector<std::string>& strings);

// The order Sort gives, as indices into strings: ascending by the locale
// comparison, and lines it calls equal by their code units.
std::vector<std::size_t> LocaleOrder(const std::vector<std::string>& strings);
std::vector<std::size_t> LocaleOrder(const std::vector<std::wstring>& strings);

}  // namespace vcl
