// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shippedruns.h"

#include <QString>

#include <chrono>
#include <map>
#include <vector>

namespace zambench {

// What N players sending runs as fast as the board answers them got, over one measured span.
struct LoadFigures {
    int clients = 0;
    double seconds = 0;
    long long accepted = 0; // 201
    long long refused = 0;  // 422: the forged half
    long long other = 0;    // anything else, or no answer
    std::map<int, long long> otherStatuses; // 0: no answer
    double acceptedMsP50 = 0;
    double acceptedMsP99 = 0;
    double allMsP99 = 0;
};

// `clients` threads, each a player of its own (`tokens`) on one kept-alive connection, sending
// `genuine` and `forged` runs by turns under fresh ids. A warm-up second is not counted.
LoadFigures sendRuns(int port, const std::vector<QString> &tokens, const std::vector<zamtest::RunToSend> &genuine,
                     const std::vector<zamtest::RunToSend> &forged, int clients, std::chrono::seconds measured);

} // namespace zambench
