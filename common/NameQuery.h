// One name query into a reading buffer: a failed one reads as empty, since a
// failed GetClassName leaves the previous window's class in the buffer.
#pragma once

#include <windows.h>

#include "NameBuffer.h"

template <class Char, class Call>
void Query(Call query, HWND window, NameBuffer<Char>& buffer) {
    if (query(window, buffer, kNameQueryCount) <= 0) buffer[0] = Char{};
}
