// Apart from the narrow order: a program that sorts no wide lines links no
// wide strings.
#include "ReportOrder.h"

#include "StringList.h"

std::vector<std::size_t> ReportOrder(const std::vector<std::wstring>& lines, const std::vector<HWND>& windows) {
    std::vector<std::size_t> order = vcl::LocaleOrder(lines);
    OrderTwinsByWindow(order, lines, windows);
    return order;
}
