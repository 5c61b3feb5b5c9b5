#pragma once
// The frequency of a steady sine read back from its samples: the rising zero
// crossings, placed between samples by straight lines, over the sounding part
// (the first and last few left out, where a tone starts or is cut). To a
// hundredth of a hertz on a second of sound; 0 when there are too few.
#include <cstddef>
#include <vector>

namespace sinemeasure {

template <typename Sample>
double hertz(const std::vector<Sample>& s, double rate) {
    std::vector<double> rising;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double a = double(s[i - 1]), b = double(s[i]);
        if (a < 0 && b >= 0) {
            rising.push_back(double(i - 1) + -a / (b - a));
        }
    }
    if (rising.size() < 10) {
        return 0;
    }
    const double first = rising[2];
    const double last = rising[rising.size() - 3];
    return double(rising.size() - 5) * rate / (last - first);
}

}  // namespace sinemeasure
