// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/pathreplay.h"

#include "logic/history/pathtext.h"
#include "logic/replay/runreplay.h"
#include "tests/common/clearpath.h"
#include "tests/common/textpicture.h"

#include <QSet>

#include <variant>

namespace zam::fuzz {
namespace {

// Start (blue) top left, a bend, a rest band and the goal (red) bottom left; the road leaves
// the picture on the right of row 1.
const StagePicture &stage()
{
    // The picture is built once, on first use, and shared by every call and both modes.
    static const StagePicture picture = test::textPicture({
        "##########",
        "#ss.......",
        "#ss......#",
        "######...#",
        "#gg.rr...#",
        "#gg.rr...#",
        "##########",
    });
    return picture;
}

QString place(QPoint p)
{
    // This "(x, y)" form is how a refusal's reason must name its place, as the check at 744
    // demands.
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

void checkRefusal(const ReplayRefusal &refusal, Mode mode, QStringList &faults)
{
    // These ten codes are the refusals the replay may give, and any other code is a fault.
    static const QSet<QString> codes{"empty",     "too-long", "ticks", "start", "off-picture", "wall",
                                     "outside",   "past-goal", "short", "lap"};
    const QString code = refusal.code();
    if (!codes.contains(code))
        faults << QStringLiteral("unknown refusal code %1").arg(code);
    if (refusal.reason.trimmed().isEmpty())
        faults << QStringLiteral("%1 refused without a reason").arg(code);
    // The tick must lie in 0..RunPath::longestKept inclusive.
    if (refusal.tick < 0 || refusal.tick > RunPath::longestKept)
        faults << QStringLiteral("%1 refused at tick %2").arg(code).arg(refusal.tick);
    // When a refusal carries a place, its reason text must contain it, for example "(3, 4)".
    if (refusal.at && !refusal.reason.contains(place(*refusal.at)))
        faults << QStringLiteral("%1: the reason does not say where, %2: %3").arg(code, place(*refusal.at), refusal.reason);
    // Where a move was judged, the place lies on the picture and has the colour blamed.
    const Colour goal = mode == Mode::Reverse ? colours::blue : colours::red;
    // These five codes judge a move on the stage, so they must carry a place inside the picture.
    // The else-if chain reaches the colour checks, which dereference refusal.at, only when that
    // holds. In Reverse mode the goal colour is blue instead of red.
    const bool judgedOnPicture = code == "wall" || code == "outside" || code == "past-goal" || code == "short" || code == "lap";
    if (judgedOnPicture && !(refusal.at && stage().contains(*refusal.at)))
        faults << QStringLiteral("%1 refused off the picture").arg(code);
    else if (code == "wall" && stage().at(*refusal.at) != colours::black)
        faults << QStringLiteral("a wall refused at %1, which is no wall").arg(place(*refusal.at));
    else if ((code == "past-goal" || code == "lap") && stage().at(*refusal.at) != goal)
        faults << QStringLiteral("%1 refused at %2, which is no goal").arg(code, place(*refusal.at));
}

} // namespace

QStringList pathReplayFaults(const QByteArray &input)
{
    QStringList faults;
    // The input is decoded as UTF-8. Text the reader refuses is no fault; the input is simply
    // rejected with nothing to report.
    const auto path = parsePathText(QString::fromUtf8(input));
    if (!path)
        return faults;
    // Writing the path and reading it back must give an equal optional.
    if (parsePathText(formatPathText(*path)) != path)
        faults << QStringLiteral("the path reads back otherwise once written");

    // The lap comes from the path through the test helper, so a path that is proven should be
    // proven at exactly this lap.
    const LapTime lap = test::lapOf(*path);
    for (const Mode mode : {Mode::Normal, Mode::Reverse}) {
        const ReplayVerdict verdict = replayRun(stage(), mode, *path, lap);
        if (const auto *refusal = std::get_if<ReplayRefusal>(&verdict)) {
            checkRefusal(*refusal, mode, faults);
            // Replaying must be repeatable: a second run has to refuse with the same code, place
            // and tick.
            const auto again = replayRun(stage(), mode, *path, lap);
            const auto *second = std::get_if<ReplayRefusal>(&again);
            if (!second || second->code() != refusal->code() || second->at != refusal->at || second->tick != refusal->tick)
                faults << QStringLiteral("the same path replayed twice came out otherwise");
            // A refusal ends this mode, so the proven-run checks below are skipped.
            continue;
        }
        // Proven: a press on the start, the goal at the end, at the path's own lap and only at it.
        const Colour start = mode == Mode::Reverse ? colours::red : colours::blue;
        const Colour goal = mode == Mode::Reverse ? colours::blue : colours::red;
        // The proven lap must equal the one claimed.
        if (std::get<ProvenRun>(verdict).lap != lap)
            faults << QStringLiteral("proven at %1, claimed %2").arg(std::get<ProvenRun>(verdict).lap).arg(lap);
        // The first point must be at tick 0 on the start colour, and the last point on the goal
        // colour, with the colours swapped in Reverse.
        if (path->front().tick != 0 || stage().at(path->front().at) != start || stage().at(path->back().at) != goal)
            faults << QStringLiteral("proven without a press on the start and an end on the goal");
        // Ticks must rise strictly from point to point.
        for (std::size_t i = 1; i < path->size(); ++i)
            if ((*path)[i].tick <= (*path)[i - 1].tick)
                faults << QStringLiteral("proven with ticks that do not go forwards");
        // A neighbouring lap must be refused with code "lap". With a lap of 120, both 119 and 121
        // are tried.
        for (const LapTime other : {lap - 1, lap + 1}) {
            const auto otherVerdict = replayRun(stage(), mode, *path, other);
            const auto *refusal = std::get_if<ReplayRefusal>(&otherVerdict);
            if (!refusal || refusal->code() != QStringLiteral("lap"))
                faults << QStringLiteral("proven at %1 as well as at %2").arg(other).arg(lap);
        }
    }
    return faults;
}

} // namespace zam::fuzz
