/*
 * Reduces a sample of figures to single numbers. An empty sample gives NaN throughout, which the
 * table writes to JSON as null.
 */
#include "bench/harness/stats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace bench {

double Median(std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    // For 1, 2, 3, 4 the middle is index 2, so the result is the mean of 2 and 3, 2.5.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    // The rank counts from 1: 50 percent of 5 values is 2.5, rounded up to rank 3, index 2. The
    // clamp keeps 0 percent on the first value.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100 * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double Min(const std::vector<double>& values)
{
    return values.empty() ? std::numeric_limits<double>::quiet_NaN()
                          : *std::min_element(values.begin(), values.end());
}

double Max(const std::vector<double>& values)
{
    return values.empty() ? std::numeric_limits<double>::quiet_NaN()
                          : *std::max_element(values.begin(), values.end());
}

double Mean(const std::vector<double>& values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // The 0.0 makes the sum a double; an integer 0 would drop the fraction at each addition.
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

}  // namespace bench
