#pragma once

#include "bench/harness/machine.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// One figure: its cells as printed, whether it met its goal, and the numbers behind it.
struct Row {
    std::string figure, ours, baseline, ratio, floor, goal;
    bool met = false;
    std::vector<std::pair<std::string, double>> numbers;
    std::vector<std::pair<std::string, std::vector<double>>> samples = {};  // per run, if kept
};

// printf-style formatting of up to three numbers, for the cells.
std::string Format(const char* format, double a, double b = 0, double c = 0);

class Table {
public:
    void Add(Row row) { rows_.push_back(std::move(row)); }

    // The Markdown table the README shows.
    void Print(std::ostream& out) const;
    // {"machine": {...}, "figures": [{"figure", "goal", "met", "numbers", "samples"}, ...]}
    void WriteJson(const std::string& path, const Machine& machine) const;

private:
    std::vector<Row> rows_;
};

}  // namespace bench
