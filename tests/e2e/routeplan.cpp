// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/routeplan.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>

namespace zam::e2e {
namespace {

// What each picture pixel is to the planner; only Wall blocks a path.
enum class Kind : std::uint8_t { Wall, Way, Start, Goal };

// The eight neighbours, diagonals included, so each step moves at most one pixel on each axis.
constexpr std::array<QPoint, 8> neighbours{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                            {1, 0},   {-1, 1}, {0, 1},  {1, 1}}};

struct Grid {
    int width = 0;
    int height = 0;
    std::vector<Kind> kinds;
    std::vector<int> clearance; // pixel steps to the nearest wall, diagonals counting as one

    bool inside(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height; }
    // Row-major index; for example, with width 600, point (5,2) is 1205, and point(1205) gives
    // (5,2) back.
    std::size_t at(QPoint p) const
    {
        return static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(width)
            + static_cast<std::size_t>(p.x());
    }
    QPoint point(std::size_t i) const
    {
        const auto w = static_cast<std::size_t>(width);
        return {static_cast<int>(i % w), static_cast<int>(i / w)};
    }
};

Kind kindOf(Colour c, Colour start, Colour goal)
{
    // Start and goal are checked first, so they win if their colours equal a road colour.
    if (c == start)
        return Kind::Start;
    if (c == goal)
        return Kind::Goal;
    // Road and rest; the trail's white and anything else unknown is kept away from like a wall.
    if (c == colours::lightGrey || c == colours::green)
        return Kind::Way;
    return Kind::Wall;
}

Grid classify(const QImage &stage, Colour start, Colour goal)
{
    // Converted to RGB32 so every pixel reads as a plain RGB value; kinds are filled row by row,
    // matching the layout of at().
    const QImage image = stage.convertToFormat(QImage::Format_RGB32);
    Grid grid{image.width(), image.height(), {}, {}};
    grid.kinds.reserve(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height));
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x)
            grid.kinds.push_back(kindOf(fromQtRgb(image.pixel(x, y)), start, goal));
    }
    return grid;
}

// Steps to the nearest wall; the world beyond the picture counts as wall too.
void measureClearance(Grid &grid)
{
    // Multi-source breadth-first search: walls are seeded at 0, and non-wall pixels on the
    // picture's border at 1, since the outside counts as wall. Each step outward adds one, so with
    // no walls near, x = 0 gets 1, x = 1 gets 2 and x = 2 gets 3.
    constexpr int unknown = std::numeric_limits<int>::max();
    grid.clearance.assign(grid.kinds.size(), unknown);
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < grid.kinds.size(); ++i) {
        const QPoint p = grid.point(i);
        const int toEdge = std::min({p.x() + 1, p.y() + 1, grid.width - p.x(), grid.height - p.y()});
        if (grid.kinds[i] == Kind::Wall || toEdge == 1) {
            grid.clearance[i] = grid.kinds[i] == Kind::Wall ? 0 : 1;
            queue.push_back(i);
        }
    }
    while (!queue.empty()) {
        const std::size_t i = queue.front();
        queue.pop_front();
        for (const QPoint d : neighbours) {
            const QPoint n = grid.point(i) + d;
            // With unit steps in breadth-first order, a pixel first gets its final value; this
            // check also skips any pixel already reached.
            if (!grid.inside(n) || grid.clearance[grid.at(n)] <= grid.clearance[i] + 1)
                continue;
            grid.clearance[grid.at(n)] = grid.clearance[i] + 1;
            queue.push_back(grid.at(n));
        }
    }
}

// Breadth first from every start pixel over pixels at least `clearance` from a wall.
std::vector<QPoint> shortestPath(const Grid &grid, int clearance)
{
    // cameFrom doubles as the visited mark; a start pixel points to itself, which ends the walk
    // back.
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> cameFrom(grid.kinds.size(), none);
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < grid.kinds.size(); ++i) {
        if (grid.kinds[i] == Kind::Start && grid.clearance[i] >= clearance) {
            cameFrom[i] = i;
            queue.push_back(i);
        }
    }
    while (!queue.empty()) {
        const std::size_t i = queue.front();
        queue.pop_front();
        // The goal is tested when a pixel is taken from the queue, so the first goal pixel found
        // is the one fewest steps from any start.
        if (grid.kinds[i] == Kind::Goal) {
            std::vector<QPoint> path{grid.point(i)};
            // Walks back to a start pixel, then reverses the list, so the path runs from start to
            // goal.
            for (std::size_t j = i; cameFrom[j] != j; j = cameFrom[j])
                path.push_back(grid.point(cameFrom[j]));
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const QPoint d : neighbours) {
            const QPoint n = grid.point(i) + d;
            if (!grid.inside(n))
                continue;
            const std::size_t j = grid.at(n);
            if (cameFrom[j] != none || grid.kinds[j] == Kind::Wall || grid.clearance[j] < clearance)
                continue;
            cameFrom[j] = i;
            queue.push_back(j);
        }
    }
    return {};
}

} // namespace

std::optional<Route> planRoute(const QImage &stage, Colour start, Colour goal)
{
    Grid grid = classify(stage, start, goal);
    measureClearance(grid);
    // Clearance 1 admits every non-wall pixel, border ones included; if even that cannot reach the
    // goal, there is no route.
    std::vector<QPoint> path = shortestPath(grid, 1);
    if (path.empty())
        return std::nullopt;
    // Wider clearances connect start and goal up to the narrowest neck and no further.
    int reached = 1;
    int tooWide = *std::max_element(grid.clearance.begin(), grid.clearance.end()) + 1;
    while (tooWide - reached > 1) {
        const int middle = reached + (tooWide - reached) / 2;
        std::vector<QPoint> wider = shortestPath(grid, middle);
        if (wider.empty()) {
            tooWide = middle;
        } else {
            reached = middle;
            path = std::move(wider);
        }
    }
    return Route{std::move(path), reached};
}

std::vector<QPoint> pointerSteps(const Route &route, int step)
{
    std::vector<QPoint> steps;
    // A step below 1 is treated as 1. For example, 10 pixels with step 3 give indices 0, 3, 6 and
    // 9, where 9 is already the last; 11 pixels give the same indices and then 10 is appended.
    for (std::size_t i = 0; i < route.pixels.size(); i += static_cast<std::size_t>(std::max(step, 1)))
        steps.push_back(route.pixels[i]);
    if (!route.pixels.empty() && steps.back() != route.pixels.back())
        steps.push_back(route.pixels.back());
    return steps;
}

} // namespace zam::e2e
