// The middle of a run's figures: what one slow or fast run cannot move.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The median of one figure over the runs: field(sample) gives it.
template <class Sample, class Field>
double MedianOf(const std::vector<Sample>& samples, Field field) {
    std::vector<double> values;
    values.reserve(samples.size());
    for (const Sample& s : samples) values.push_back(field(s));
    return Median(std::move(values));
}

}  // namespace bench
