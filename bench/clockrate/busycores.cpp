// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/clockrate/busycores.h"

#include <stop_token>

namespace zam::bench {

BusyCores::BusyCores(int threads)
{
    for (int i = 0; i < threads; ++i) {
        spinners_.emplace_back([](std::stop_token stop) {
            // Asking the stop token is an atomic load: the loop cannot be optimised away.
            while (!stop.stop_requested()) {
            }
        });
    }
}

} // namespace zam::bench
