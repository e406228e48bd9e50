#include "ReportOrder.h"

#include "StringList.h"

std::vector<std::size_t> ReportOrder(const std::vector<std::string>& lines, const std::vector<HWND>& windows) {
    std::vector<std::size_t> order = vcl::SortOrder(lines);
    OrderTwinsByWindow(order, lines, windows);
    return order;
}
