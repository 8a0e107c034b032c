#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>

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

} // namespace tallora
