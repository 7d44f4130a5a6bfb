// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/bodycaps.h"

#include "board/core/packupload.h"
#include "board/core/runbody.h"

#include <algorithm>

namespace zam::board {
namespace {

constexpr qsizetype playerBodyCap = 4 * 1024;

} // namespace

qsizetype bodyCapFor(const QString &method, const QString &path)
{
    if (method != QLatin1String("POST"))
        return 0;
    if (path == QLatin1String("/v1/runs"))
        return runBodyCap;
    if (path == QLatin1String("/v1/players"))
        return playerBodyCap;
    if (path == QLatin1String("/v1/packs"))
        return packBodyCap;
    return 0;
}

qsizetype largestBodyCap()
{
    return std::max({runBodyCap, playerBodyCap, packBodyCap});
}

} // namespace zam::board
