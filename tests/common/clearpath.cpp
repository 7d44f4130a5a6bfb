// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/clearpath.h"

#include "logic/colour.h"
#include "logic/pointerpath.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace zam::test {
namespace {

constexpr std::array<QPoint, 8> neighbours{QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1),
                                           QPoint(1, 1), QPoint(1, -1), QPoint(-1, 1), QPoint(-1, -1)};

Colour startOf(Mode mode) { return mode == Mode::Reverse ? colours::red : colours::blue; }
Colour goalOf(Mode mode) { return mode == Mode::Reverse ? colours::blue : colours::red; }

class Pixels {
public:
    explicit Pixels(const StagePicture &picture) : picture_(picture) {}
    int count() const { return picture_.width() * picture_.height(); }
    int index(QPoint p) const { return p.y() * picture_.width() + p.x(); }
    QPoint point(int i) const { return {i % picture_.width(), i / picture_.width()}; }
    bool onTheEdge(QPoint p) const
    {
        return p.x() == 0 || p.y() == 0 || p.x() == picture_.width() - 1 || p.y() == picture_.height() - 1;
    }

private:
    const StagePicture &picture_;
};

// Steps from each pixel to the nearest wall, diagonals counting one; outside the picture is wall.
std::vector<int> clearances(const StagePicture &picture, const Pixels &pixels)
{
    std::vector<int> steps(static_cast<std::size_t>(pixels.count()), std::numeric_limits<int>::max());
    std::queue<int> next;
    // Walls first, then the edge's other pixels: the queue stays in order of steps.
    for (int i = 0; i < pixels.count(); ++i)
        if (picture.at(pixels.point(i)) == colours::black) {
            steps[static_cast<std::size_t>(i)] = 0;
            next.push(i);
        }
    for (int i = 0; i < pixels.count(); ++i)
        if (steps[static_cast<std::size_t>(i)] != 0 && pixels.onTheEdge(pixels.point(i))) {
            steps[static_cast<std::size_t>(i)] = 1;
            next.push(i);
        }
    while (!next.empty()) {
        const int i = next.front();
        next.pop();
        for (const QPoint step : neighbours) {
            const QPoint q = pixels.point(i) + step;
            if (!picture.contains(q))
                continue;
            int &found = steps[static_cast<std::size_t>(pixels.index(q))];
            if (found > steps[static_cast<std::size_t>(i)] + 1) {
                found = steps[static_cast<std::size_t>(i)] + 1;
                next.push(pixels.index(q));
            }
        }
    }
    return steps;
}

// Whether a move from `from` to `to` lands on `to` as the game judges it: no wall (nor the world
// outside) and no goal on the way, the goal itself only as the last move's end.
bool landsOn(const StagePicture &picture, Colour goal, QPoint from, QPoint to, bool toTheGoal)
{
    const auto stop = firstStopOnTheWay(from, to, [&](QPoint p) {
        const Colour c = picture.at(p);
        return c == colours::black || c == goal;
    });
    return toTheGoal ? stop == to : !stop;
}

// The route's pixels to keep, each reached from the one before in one move of at most `longest`
// pixels of the route where the way allows, longer only to get across a rest area.
std::vector<QPoint> keptPoints(const StagePicture &picture, Mode mode, const std::vector<QPoint> &route, int longest)
{
    const int last = static_cast<int>(route.size()) - 1;
    const auto keepable = [&](int j) { return j == last || picture.at(route[static_cast<std::size_t>(j)]) != colours::green; };
    const auto reaches = [&](int from, int to) {
        return keepable(to)
               && landsOn(picture, goalOf(mode), route[static_cast<std::size_t>(from)], route[static_cast<std::size_t>(to)], to == last);
    };
    std::vector<QPoint> kept{route.front()};
    int at = 0;
    while (at != last) {
        int next = -1;
        for (int j = std::min(at + longest, last); j > at && next < 0; --j)
            if (reaches(at, j))
                next = j;
        for (int j = at + longest + 1; j <= last && next < 0; ++j)
            if (reaches(at, j))
                next = j;
        if (next < 0)
            return {};
        kept.push_back(route[static_cast<std::size_t>(next)]);
        at = next;
    }
    return kept;
}

} // namespace

std::vector<QPoint> pixelRoute(const StagePicture &picture, Mode mode)
{
    const Pixels pixels(picture);
    const std::vector<int> clearance = clearances(picture, pixels);
    // Each pixel entered costs more the nearer it lies to a wall: the route keeps to the middle
    // of a wide road, where a straight move across a rest area stays clear of the walls.
    const auto cost = [&](int i) {
        const double c = clearance[static_cast<std::size_t>(i)];
        return 1.0 + 64.0 / (c * c);
    };
    std::vector<double> best(static_cast<std::size_t>(pixels.count()), std::numeric_limits<double>::infinity());
    std::vector<int> before(static_cast<std::size_t>(pixels.count()), -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (int i = 0; i < pixels.count(); ++i)
        if (picture.at(pixels.point(i)) == startOf(mode)) {
            best[static_cast<std::size_t>(i)] = 0;
            open.emplace(0.0, i);
        }
    while (!open.empty()) {
        const auto [sofar, i] = open.top();
        open.pop();
        if (sofar > best[static_cast<std::size_t>(i)])
            continue;
        const QPoint p = pixels.point(i);
        if (picture.at(p) == goalOf(mode)) {
            std::vector<QPoint> route;
            for (int j = i; j >= 0; j = before[static_cast<std::size_t>(j)])
                route.push_back(pixels.point(j));
            std::ranges::reverse(route);
            return route;
        }
        for (const QPoint step : neighbours) {
            const QPoint q = p + step;
            if (!picture.contains(q) || picture.at(q) == colours::black)
                continue;
            const int j = pixels.index(q);
            const double through = sofar + cost(j);
            if (through < best[static_cast<std::size_t>(j)]) {
                best[static_cast<std::size_t>(j)] = through;
                before[static_cast<std::size_t>(j)] = i;
                open.emplace(through, j);
            }
        }
    }
    return {};
}

std::vector<PathPoint> clearPathFor(const StagePicture &picture, Mode mode, int points)
{
    const std::vector<QPoint> route = pixelRoute(picture, mode);
    if (route.size() < 2)
        return {};
    points = std::max(points, 2);
    const int steps = static_cast<int>(route.size()) - 1;
    // As few pixels a move as still keeps the path to `points`: a long way takes bigger steps.
    std::vector<QPoint> kept;
    for (int longest = std::max(1, (steps + points - 2) / (points - 1)); longest <= steps; ++longest) {
        kept = keptPoints(picture, mode, route, longest);
        if (kept.empty() || std::ssize(kept) <= points)
            break;
    }
    if (kept.empty())
        return {};

    // Standing still makes up the rest, spread over the way; never on the goal, which ends the run.
    const std::size_t before = kept.size() - 1;
    const std::size_t extra = static_cast<std::size_t>(std::max<qsizetype>(0, points - std::ssize(kept)));
    std::vector<PathPoint> path;
    path.reserve(kept.size() + extra);
    LapTime tick = 0;
    for (std::size_t k = 0; k < before; ++k) {
        const std::size_t stays = 1 + extra / before + (k < extra % before ? 1 : 0);
        for (std::size_t s = 0; s < stays; ++s)
            path.push_back({tick++, kept[k]});
    }
    path.push_back({tick, kept.back()});
    return path;
}

LapTime lapOf(const std::vector<PathPoint> &path)
{
    return path.size() < 2 || path.back().tick < 1 ? 0 : path.back().tick - 1;
}

} // namespace zam::test
