// What was read of processes, threads or class atoms, by id: a desktop has
// few enough of them for a sorted list, which costs a program much less code
// than a hash table.
#pragma once

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

template <class Value>
using ById = std::vector<std::pair<DWORD, Value>>;

// The entry of the id, or where it would go.
template <class Entries>
auto FindId(Entries& entries, DWORD id) {
    return std::lower_bound(entries.begin(), entries.end(), id,
                            [](const auto& entry, DWORD key) { return entry.first < key; });
}

template <class Entries>
bool FoundId(const Entries& entries, typename Entries::const_iterator at, DWORD id) {
    return at != entries.end() && at->first == id;
}
