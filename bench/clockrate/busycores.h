// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>
#include <vector>

namespace zam::bench {

// Threads that spin without a pause for as long as the object lives, to keep cores busy.
class BusyCores {
public:
    explicit BusyCores(int threads);

private:
    std::vector<std::jthread> spinners_;
};

} // namespace zam::bench
