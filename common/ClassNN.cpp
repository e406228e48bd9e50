#include "ClassNN.h"

#include <algorithm>
#include <numeric>

std::vector<std::string> NumberClasses(const std::vector<std::string>& classNames) {
    // Sorted by name, each run of one class numbers its controls in their order.
    std::vector<std::size_t> order(classNames.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return classNames[a] < classNames[b]; });
    std::vector<std::string> names(classNames.size());
    std::size_t number = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& name = classNames[order[i]];
        number = i > 0 && classNames[order[i - 1]] == name ? number + 1 : 1;
        names[order[i]] = name + std::to_string(number);
    }
    return names;
}
