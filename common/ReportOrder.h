// The report's order of windows by their lines, for the main window's list
// and qvlist's alike: ascending as the locale sorts them, ignoring case; the
// same line twice by window handle, so twins keep one order between runs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Narrow lines go by the remembering sort the main window's clicks use;
// wide ones (qvlist /utf8, /json) by the wide locale comparison. Indices
// into lines; windows[i] is line i's window.
std::vector<std::size_t> ReportOrder(const std::vector<std::string>& lines, const std::vector<HWND>& windows);
std::vector<std::size_t> ReportOrder(const std::vector<std::wstring>& lines, const std::vector<HWND>& windows);

// Within each run of equal lines of a sorted list, the windows by handle:
// sameAsBefore(i) tells whether line i equals line i - 1, windowOf an item's
// window. Twins come in twos and threes: an insertion sort, small in the exe.
template <class Item, class SameAsBefore, class WindowOf>
void OrderTwinsByWindow(std::vector<Item>& items, SameAsBefore sameAsBefore, WindowOf windowOf) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!sameAsBefore(i)) continue;
        const Item moving = items[i];
        const auto key = reinterpret_cast<UINT_PTR>(windowOf(moving));
        std::size_t j = i;
        for (; j > 0 && sameAsBefore(j) && reinterpret_cast<UINT_PTR>(windowOf(items[j - 1])) > key; --j)
            items[j] = items[j - 1];
        items[j] = moving;
    }
}

// An order of indices into lines, by the lines' windows.
template <class String>
void OrderTwinsByWindow(std::vector<std::size_t>& order, const std::vector<String>& lines,
                        const std::vector<HWND>& windows) {
    OrderTwinsByWindow(
        order, [&](std::size_t i) { return lines[order[i]] == lines[order[i - 1]]; },
        [&](std::size_t line) { return windows[line]; });
}
