// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/replay/runreplay.h"

#include "logic/colour.h"
#include "logic/laptext.h"
#include "logic/pointerpath.h"
#include "logic/stagepicture.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numeric>

namespace zam {
namespace {

using Why = ReplayRefusal::Why;

// The picture's colours read where they lie, as the game's judgements read them: outside the
// picture is wall.
class Judge {
public:
    Judge(const StagePicture &picture, Mode mode)
        : pixels_(picture.qtRgb32())
        , width_(picture.width())
        , height_(picture.height())
        , start_(mode == Mode::Reverse ? colours::red : colours::blue)
        , goal_(mode == Mode::Reverse ? colours::blue : colours::red)
    {
    }

    bool contains(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width_ && p.y() < height_; }
    Colour at(QPoint p) const
    {
        if (!contains(p))
            return colours::black;
        const std::size_t i = static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(p.x());
        return fromQtRgb(pixels_[i]);
    }
    Colour start() const { return start_; }
    Colour goal() const { return goal_; }

private:
    const std::uint32_t *pixels_;
    int width_;
    int height_;
    Colour start_;
    Colour goal_;
};

// Whether some straight move from `from`, aimed at a point beyond `goal`, stops on it first. The
// game keeps where a move stopped, not where the pointer was: the way to a point beyond can run a
// pixel aside of the straight way to the stop itself. Only the direction of the aim matters to
// the walk (the pixels of a line depend on the ratio of its sides), and every walk that passes
// through the stop is had by a direction of sides up to four times the way's length.
bool someMoveStopsOn(const Judge &judge, QPoint from, QPoint goal)
{
    const int dx = std::abs(goal.x() - from.x());
    const int dy = std::abs(goal.y() - from.y());
    const int stepX = goal.x() < from.x() ? -1 : 1;
    const int stepY = goal.y() < from.y() ? -1 : 1;
    const int length = std::max(dx, dy);
    const int across = std::min(dx, dy);
    if (length == 0)
        return false;
    // The walk of firstStopOnTheWay towards a target of sides (a, b), far enough never to be reached.
    const auto reaches = [&](int a, int b) {
        int error = a - b;
        QPoint p = from;
        for (;;) {
            const int twice = 2 * error;
            if (twice >= -b) {
                error -= b;
                p.rx() += stepX;
            }
            if (twice <= a) {
                error += a;
                p.ry() += stepY;
            }
            if (p == goal)
                return true;
            if (std::abs(p.x() - from.x()) > dx || std::abs(p.y() - from.y()) > dy)
                return false; // past it
            const Colour c = judge.at(p);
            if (!judge.contains(p) || c == colours::black || c == judge.goal())
                return false;
        }
    };
    const int most = 4 * length + 4;
    for (int along = 1; along <= most; ++along) {
        // Only directions whose line comes within a pixel of the stop can pass through it.
        const double centre = static_cast<double>(along) * across / length;
        const double spread = static_cast<double>(along) / length + 2;
        const int first = std::max(0, static_cast<int>(std::floor(centre - spread)));
        const int last = std::min(most, static_cast<int>(std::ceil(centre + spread)));
        for (int aside = first; aside <= last; ++aside) {
            if (std::gcd(along, aside) != 1)
                continue; // the same direction as a shorter one
            if (dx >= dy ? reaches(along, aside) : reaches(aside, along))
                return true;
        }
    }
    return false;
}

// Any tick count as the game shows a lap, below zero too (a claimed lap may be anything).
QString timeText(LapTime ticks)
{
    if (ticks >= 0)
        return secondsText(ticks) + QCoreApplication::translate("zam::RunReplay", "秒");
    const qint64 positive = -static_cast<qint64>(ticks);
    return QCoreApplication::translate("zam::RunReplay", "-%1.%2秒").arg(positive / 100).arg(positive % 100, 2, 10, QLatin1Char('0'));
}

QString placeText(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// "12.34秒、(60, 350) で" — when and where, as each reason begins.
QString whenWhere(LapTime clock, QPoint p)
{
    return QCoreApplication::translate("zam::RunReplay", "%1、%2 で").arg(timeText(clock), placeText(p));
}

ReplayRefusal refused(Why why, LapTime clock, std::optional<QPoint> at, QString reason)
{
    return ReplayRefusal{why, clock, at, std::move(reason)};
}

} // namespace

QString ReplayRefusal::code() const
{
    switch (why) {
    case Why::NoPath: return QStringLiteral("empty");
    case Why::TooLong: return QStringLiteral("too-long");
    case Why::TicksGoBack: return QStringLiteral("ticks");
    case Why::NotOnStart: return QStringLiteral("start");
    case Why::OffPicture: return QStringLiteral("off-picture");
    case Why::Wall: return QStringLiteral("wall");
    case Why::LeftPicture: return QStringLiteral("outside");
    case Why::PastGoal: return QStringLiteral("past-goal");
    case Why::ShortOfGoal: return QStringLiteral("short");
    case Why::LapNotReplayed: return QStringLiteral("lap");
    }
    return QStringLiteral("refused");
}

// Rest areas and the trail change no verdict. The game stops its clock while the pointer is on
// the rest colour and paints its trail white on every point a run reaches, so a rest pixel the
// pointer has been on reads as road from then on and the clock runs there. The path keeps only
// the last move of each tick: a point on a rest pixel followed by later ticks is what a pointer
// that came back to a pixel it had been on makes, and the moves that took it there first need
// not be in the path. A run cannot gain time from ticks that went on (the lap only counts
// them), so the replay reads rest as road and never paints: the picture is only read.
ReplayVerdict replayRun(const StagePicture &picture, Mode mode, const std::vector<PathPoint> &path,
                        LapTime claimedLap)
{
    if (path.empty())
        return refused(Why::NoPath, 0, std::nullopt, QCoreApplication::translate("zam::RunReplay", "道のりがありません。"));
    if (std::ssize(path) > RunPath::mostPoints)
        return refused(Why::TooLong, RunPath::longestKept, std::nullopt,
                       QCoreApplication::translate("zam::RunReplay", "道のりの点が多すぎます（%1点）。記録できるのは一時間（%2点）までの走りです。")
                           .arg(path.size())
                           .arg(RunPath::mostPoints));

    const Judge judge(picture, mode);
    //: The colour of the start: red when the stage is run backwards, else blue.
    const QString startName = mode == Mode::Reverse ? QCoreApplication::translate("zam::RunReplay", "赤")
                                                    : QCoreApplication::translate("zam::RunReplay", "青");
    const PathPoint &press = path.front();
    if (press.tick != 0)
        return refused(Why::NotOnStart, 0, press.at,
                       QCoreApplication::translate("zam::RunReplay", "最初の点 %1 がスタートを押した時（ティック 0）ではありません（ティック %2）。")
                           .arg(placeText(press.at))
                           .arg(press.tick));
    if (!judge.contains(press.at))
        return refused(Why::OffPicture, 0, press.at,
                       QCoreApplication::translate("zam::RunReplay", "最初の点 %1 が絵の外です。").arg(placeText(press.at)));
    if (judge.at(press.at) != judge.start())
        return refused(Why::NotOnStart, 0, press.at,
                       QCoreApplication::translate("zam::RunReplay", "最初の点 %1 がスタート（%2）の上にありません。").arg(placeText(press.at), startName));

    for (std::size_t i = 1; i < path.size(); ++i) {
        const PathPoint &from = path[i - 1];
        const PathPoint &to = path[i];
        // The clock when each move was judged: a point kept for tick t was judged at t − 1.
        const LapTime fromClock = from.tick == 0 ? 0 : from.tick - 1;
        if (to.tick <= from.tick)
            return refused(Why::TicksGoBack, fromClock, to.at,
                           QCoreApplication::translate("zam::RunReplay", "%1番目の点 %2 のティック %3 が、前の点のティック %4 より進んでいません。")
                               .arg(i + 1)
                               .arg(placeText(to.at))
                               .arg(to.tick)
                               .arg(from.tick));
        if (to.tick > RunPath::longestKept)
            return refused(Why::TooLong, RunPath::longestKept, to.at,
                           QCoreApplication::translate("zam::RunReplay", "%1を過ぎても、%2 へ走りが続いています。記録できるのは一時間までの走りです。")
                               .arg(timeText(RunPath::longestKept), placeText(to.at)));
        const LapTime clock = to.tick - 1;
        // No run of the game gets this far from the map; its way is not walked pixel by pixel.
        if (std::abs(qint64{to.at.x()}) > ghostFarthest || std::abs(qint64{to.at.y()}) > ghostFarthest)
            return refused(Why::OffPicture, clock, to.at,
                           QCoreApplication::translate("zam::RunReplay", "%1、点 %2 が絵から遠く離れています。").arg(timeText(clock), placeText(to.at)));

        // The game's own landing: the first wall or goal pixel on the straight way stops a move.
        QPoint lastOnPicture = from.at;
        const auto stop = firstStopOnTheWay(from.at, to.at, [&](QPoint p) {
            const Colour c = judge.at(p);
            if (!judge.contains(p) || c == colours::black || c == judge.goal())
                return true;
            lastOnPicture = p;
            return false;
        });
        QPoint landing = stop.value_or(to.at);
        // The last point may be a goal pixel the run stopped on while aiming past it.
        if (landing != to.at && i + 1 == path.size() && judge.at(to.at) == judge.goal()
            && someMoveStopsOn(judge, from.at, to.at))
            landing = to.at;
        if (!judge.contains(landing))
            return refused(Why::LeftPicture, clock, lastOnPicture,
                           whenWhere(clock, lastOnPicture) + QCoreApplication::translate("zam::RunReplay", "絵の外に出ました。"));
        const Colour colour = judge.at(landing);
        if (colour == colours::black)
            return refused(Why::Wall, clock, landing, whenWhere(clock, landing) + QCoreApplication::translate("zam::RunReplay", "壁に当たりました。"));
        if (colour == judge.goal()) {
            if (landing != to.at || i + 1 < path.size())
                return refused(Why::PastGoal, clock, landing,
                               whenWhere(clock, landing) + QCoreApplication::translate("zam::RunReplay", "ゴールしたのに、道のりがその先へ続いています。"));
            if (clock != claimedLap)
                return refused(Why::LapNotReplayed, clock, landing,
                               whenWhere(clock, landing)
                                   + QCoreApplication::translate("zam::RunReplay", "ゴールする道のりですが、届いたタイムは%1です。").arg(timeText(claimedLap)));
            return ProvenRun{clock};
        }
    }
    const PathPoint &last = path.back();
    const LapTime lastClock = last.tick == 0 ? 0 : last.tick - 1;
    return refused(Why::ShortOfGoal, lastClock, last.at,
                   whenWhere(lastClock, last.at) + QCoreApplication::translate("zam::RunReplay", "道のりが終わっています。ゴールに着いていません。"));
}

} // namespace zam
