// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/replay/runreplay.h"

#include "logic/stagepicture.h"

namespace zam {

QString ReplayRefusal::code() const
{
    return QStringLiteral("refused");
}

ReplayVerdict replayRun(const StagePicture &picture, Mode mode, const std::vector<PathPoint> &path,
                        LapTime claimedLap)
{
    (void)picture;
    (void)mode;
    (void)path;
    (void)claimedLap;
    return ReplayRefusal{ReplayRefusal::Why::NoPath, 0, std::nullopt, QStringLiteral("まだ確かめられません。")};
}

} // namespace zam
