#pragma once

#include <vector>

namespace bench {

// Order statistics of a sample; every function takes its sample by value and sorts a copy.
double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double percent);  // nearest rank
double Min(const std::vector<double>& values);
double Max(const std::vector<double>& values);
double Mean(const std::vector<double>& values);

}  // namespace bench
