/*
 * Runs the rows through the benchmark library and prints a line for each as its median comes in.
 * print_table() registers a function per row that passes on two figures as counters, and Markdown
 * finds the row again by its name.
 */
#include "table.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace tallora {
namespace {

class Markdown final : public benchmark::BenchmarkReporter {
public:
    explicit Markdown(const std::vector<Row>& rows) : rows_(rows) {}

    bool ReportContext(const Context&) override {
        std::puts("| Work | Measured | Floor | Its time | Ratio | At most | |\n"
                  "|---|--:|---|--:|--:|--:|---|");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        // A median exists only with two or more repeats. Rows are found by name, so no two may
        // have the same work.
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                print(*std::ranges::find(rows_, run.run_name.function_name, &Row::work),
                      run.counters.at("work"), run.counters.at("floor"));
    }

private:
    static void print(const Row& row, double work, double floor) {
        std::printf("| %s | %.1f %s ", row.work.c_str(), work, row.unit.c_str());
        if (row.floor.measure)
            std::printf("| %s | %.1f ms | %.2f × | %g × ", row.floor.name.c_str(), floor,
                        work / floor, row.limit);
        else
            std::printf("| | | | %g %s ", row.limit, row.unit.c_str());
        // Without a floor the divisor is 1, so 150 MiB is compared directly with a limit of 200.
        std::puts(work / floor <= row.limit ? "| met |" : "| **missed** |");
        std::fflush(stdout);
    }

    const std::vector<Row>& rows_;
};

} // namespace

void print_table(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        const auto measure = [&row](benchmark::State& state) {
            while (state.KeepRunning()) {
                // The work runs first, as it leaves in sqlca the shop that the floor then uses.
                state.counters["work"] = row.measure();
                state.counters["floor"] = row.floor.measure ? row.floor.measure() : 1;
            }
        };
        benchmark::RegisterBenchmark(row.work.c_str(), measure)
            ->Iterations(1)
            ->Repetitions(row.repeats);
    }
    Markdown table(rows);
    benchmark::RunSpecifiedBenchmarks(&table);
}

} // namespace tallora
