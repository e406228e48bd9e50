// The buffer a window's class name or title is read into, and the count
// the query is told: 81 characters, told 80, so at most 79 come back.
#pragma once

#include <cstddef>

constexpr std::size_t kNameBufferSize = 81;
constexpr int kNameQueryCount = 80;
constexpr std::size_t kNameMaxLength = 79;

template <class Char>
using NameBuffer = Char[kNameBufferSize];
