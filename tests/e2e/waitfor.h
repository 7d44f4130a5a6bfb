// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <thread>

namespace zam::e2e {

// Asks `probe` (returning something that tests false while the answer is not there yet) again
// and again until it answers or `limit` has passed; returns its last answer.
template<typename Probe>
auto waitFor(std::chrono::milliseconds limit, Probe probe)
{
    using namespace std::chrono_literals;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto answer = probe();
        if (answer || std::chrono::steady_clock::now() >= until)
            return answer;
        std::this_thread::sleep_for(50ms);
    }
}

} // namespace zam::e2e
