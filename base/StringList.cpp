#include "StringList.h"

#include <algorithm>
#include <atomic>

#include "LocaleOrder.h"
#include "SortKeyCache.h"

namespace vcl {

namespace {

// The last sort's lines, for the next one. A sort on another thread meanwhile
// goes without rather than waiting.
TSortKeyCache lastSort;
std::atomic<bool> lastSortBusy{false};

}  // namespace

std::vector<std::size_t> SortOrder(const std::vector<std::string>& strings) {
    if (lastSortBusy.exchange(true, std::memory_order_acquire)) return LocaleOrder(strings);
    struct Release {
        ~Release() { lastSortBusy.store(false, std::memory_order_release); }
    } release;
    return lastSort.Order(strings, GetUserDefaultLCID());
}

int CompareLocaleText(const std::string& a, const std::string& b) { return locale_order::CompareLocale(a, b); }

std::vector<std::size_t> LocaleOrder(const std::vector<std::string>& strings) { return locale_order::Order(strings); }

void TStringList::AddObject(std::string s, void* object) {
    objects_.resize(strings_.size());
    objects_.push_back(object);
    try {
        strings_.push_back(std::move(s));
    } catch (...) {
        objects_.pop_back();
        throw;
    }
}

void* TStringList::Objects(std::size_t index) const {
    strings_.at(index);
    return index < objects_.size() ? objects_[index] : nullptr;
}

void TStringList::AddStrings(const TStringList& other) {
    if (!other.objects_.empty()) {
        objects_.resize(strings_.size());
        objects_.insert(objects_.end(), other.objects_.begin(), other.objects_.end());
    }
    try {
        strings_.insert(strings_.end(), other.strings_.begin(), other.strings_.end());
    } catch (...) {
        objects_.resize(std::min(objects_.size(), strings_.size()));
        throw;
    }
}

void TStringList::Sort() {
    if (strings_.size() < 2) return;
    const std::vector<std::size_t> order = SortOrder(strings_);
    std::vector<void*> objects;
    if (!objects_.empty()) {
        objects_.resize(strings_.size());
        objects.reserve(order.size());
        for (std::size_t i : order) objects.push_back(objects_[i]);
    }
    std::vector<std::string> sorted;
    sorted.reserve(strings_.size());
    for (std::size_t i : order) sorted.push_back(std::move(strings_[i]));
    strings_.swap(sorted);
    objects_.swap(objects);
}

std::string TStringList::Text() const {
    std::size_t size = 0;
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
