#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <gtest/gtest.h>

namespace tallora {

// The seconds that the faster of two runs of `work` takes, so that what else the machine runs
// meanwhile counts for neither of two timings that are compared.
inline double fastest_of_two(const std::function<void()>& work) {
    double fastest = 0;
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = timer.elapsed() / 1000.0;
        fastest = run == 0 ? seconds : std::min(fastest, seconds);
    }
    return fastest;
}

// Runs `work`, and fails the test if it has not ended within `seconds`. Work that never ends cannot
// be stopped, so the tests end there.
inline void within(double seconds, const std::function<void()>& work) {
    auto ended = std::async(std::launch::async, work);
    if (ended.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::timeout) {
        ADD_FAILURE() << "still running after " << seconds << " seconds";
        std::fflush(stdout);
        std::_Exit(EXIT_FAILURE);
    }
    ended.get();
}

} // namespace tallora
