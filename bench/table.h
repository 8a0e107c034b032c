#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tallora {

using Measure = std::function<double()>;

struct Floor {
    std::string name;
    Measure measure;
};

struct Row {
    std::string work;
    Measure measure;
    Floor floor;
    double limit; // times the floor or, without one, in the unit
    int repeats = 21;
    std::string unit = "ms";
};

// Measures each row and its floor by turns, and prints their medians as a Markdown table.
void print_table(const std::vector<Row>& rows);

} // namespace tallora
