// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/stages/pictureanalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace zam::test {
namespace {

constexpr std::array<Pixel, 8> eightWays{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
constexpr std::array<Pixel, 4> fourWays{{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

template <typename Visit>
void forEachNeighbour(const StageGrid &grid, Pixel p, const auto &ways, Visit visit)
{
    for (const Pixel d : ways)
        if (grid.inside(p.x + d.x, p.y + d.y))
            visit(Pixel{p.x + d.x, p.y + d.y});
}

// Squared distance transform along one row or column (Felzenszwalb and Huttenlocher).
std::vector<double> distance1d(const std::vector<double> &f)
{
    const auto n = f.size();
    std::vector<double> d(n);
    std::vector<std::size_t> v(n);
    std::vector<double> z(n + 1);
    std::size_t k = 0;
    z[0] = -HUGE_VAL;
    z[1] = HUGE_VAL;
    const auto sq = [](std::size_t q) { return static_cast<double>(q) * static_cast<double>(q); };
    const auto meet = [&](std::size_t q, std::size_t r) {
        return ((f[q] + sq(q)) - (f[r] + sq(r))) / (2.0 * static_cast<double>(q) - 2.0 * static_cast<double>(r));
    };
    for (std::size_t q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) { // z[0] is -inf, so this stops at k == 0
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = HUGE_VAL;
    }
    k = 0;
    for (std::size_t q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<double>(q))
            ++k;
        const double dq = static_cast<double>(q) - static_cast<double>(v[k]);
        d[q] = dq * dq + f[v[k]];
    }
    return d;
}

class Joins {
public:
    explicit Joins(std::size_t n)
        : parent_(n)
    {
        std::iota(parent_.begin(), parent_.end(), std::size_t{0});
    }
    std::size_t find(std::size_t i)
    {
        while (parent_[i] != i)
            i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b) { parent_[find(a)] = find(b); }

private:
    std::vector<std::size_t> parent_;
};

bool onBorderOf(const StageGrid &grid, Pixel p)
{
    bool border = false;
    forEachNeighbour(grid, p, fourWays, [&](Pixel q) { border = border || grid.at(q.x, q.y) != grid.at(p.x, p.y); });
    return border;
}

// Samples the segment between the two pixel centres every half pixel or closer.
bool wallFreeLine(const StageGrid &grid, Pixel a, Pixel b)
{
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const int steps = std::max(1, 2 * std::max(std::abs(dx), std::abs(dy)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::floor(a.x + 0.5 + dx * t));
        const int y = static_cast<int>(std::floor(a.y + 0.5 + dy * t));
        if (grid.at(x, y) == PixelKind::Wall)
            return false;
    }
    return true;
}

} // namespace

std::vector<std::vector<Pixel>> piecesOf(const StageGrid &grid, PixelKind kind)
{
    std::vector<std::vector<Pixel>> pieces;
    std::vector<bool> seen(grid.kinds.size(), false);
    for (const Pixel first : grid.pixelsOf(kind)) {
        if (seen[grid.index(first.x, first.y)])
            continue;
        std::vector<Pixel> piece{first};
        seen[grid.index(first.x, first.y)] = true;
        for (std::size_t i = 0; i < piece.size(); ++i)
            forEachNeighbour(grid, piece[i], eightWays, [&](Pixel q) {
                if (grid.at(q.x, q.y) == kind && !seen[grid.index(q.x, q.y)]) {
                    seen[grid.index(q.x, q.y)] = true;
                    piece.push_back(q);
                }
            });
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

StagePicture walledOver(StagePicture picture, const std::vector<Pixel> &pixels)
{
    for (const Pixel p : pixels)
        picture.paint({p.x, p.y}, colours::black);
    return picture;
}

std::vector<long long> squaredClearance(const StageGrid &grid)
{
    // Farther than any distance in the picture, yet small enough to keep the sums exact.
    const double far = 4.0 * (grid.width + grid.height) * (grid.width + grid.height);
    const auto w = static_cast<std::size_t>(grid.width);
    const auto h = static_cast<std::size_t>(grid.height);
    std::vector<double> field(grid.kinds.size());
    for (std::size_t i = 0; i < field.size(); ++i)
        field[i] = grid.kinds[i] == PixelKind::Wall ? 0.0 : far;

    std::vector<double> line(h);
    for (std::size_t x = 0; x < w; ++x) {
        for (std::size_t y = 0; y < h; ++y)
            line[y] = field[y * w + x];
        const auto d = distance1d(line);
        for (std::size_t y = 0; y < h; ++y)
            field[y * w + x] = d[y];
    }
    std::vector<long long> result(field.size());
    line.resize(w);
    for (std::size_t y = 0; y < h; ++y) {
        std::copy_n(field.begin() + static_cast<std::ptrdiff_t>(y * w), w, line.begin());
        const auto d = distance1d(line);
        for (std::size_t x = 0; x < w; ++x)
            result[y * w + x] = std::llround(d[x]);
    }
    return result;
}

long long bottleneckClearance(const StageGrid &grid)
{
    const std::vector<long long> clearance = squaredClearance(grid);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < grid.kinds.size(); ++i)
        if (walkable(grid.kinds[i]))
            order.push_back(i);
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return clearance[a] > clearance[b]; });

    // Open the pixels widest first; the clearance at which start and goal first meet is the
    // narrowest place on the widest way between them.
    const std::size_t startNode = grid.kinds.size();
    const std::size_t goalNode = startNode + 1;
    Joins joins(grid.kinds.size() + 2);
    std::vector<bool> open(grid.kinds.size(), false);
    for (const std::size_t i : order) {
        open[i] = true;
        if (grid.kinds[i] == PixelKind::Start)
            joins.join(i, startNode);
        if (grid.kinds[i] == PixelKind::Goal)
            joins.join(i, goalNode);
        const Pixel p{static_cast<int>(i % static_cast<std::size_t>(grid.width)),
                      static_cast<int>(i / static_cast<std::size_t>(grid.width))};
        forEachNeighbour(grid, p, eightWays, [&](Pixel q) {
            if (open[grid.index(q.x, q.y)])
                joins.join(i, grid.index(q.x, q.y));
        });
        if (joins.find(startNode) == joins.find(goalNode))
            return clearance[i];
    }
    return 0;
}

bool straightMoveExists(const StageGrid &grid)
{
    // A wall-free straight move from anywhere in the start area to anywhere in the goal area
    // has a wall-free middle part that leaves the start area through one of its border pixels
    // and enters the goal area through one of its border pixels, so the moves between border
    // pixels are the ones to try. Taking the pixel centres for those crossing points is off
    // by under a pixel, far less than any wall in a stage picture is thick.
    std::vector<Pixel> starts;
    std::vector<Pixel> goals;
    for (const Pixel p : grid.pixelsOf(PixelKind::Start))
        if (onBorderOf(grid, p))
            starts.push_back(p);
    for (const Pixel p : grid.pixelsOf(PixelKind::Goal))
        if (onBorderOf(grid, p))
            goals.push_back(p);
    for (const Pixel s : starts)
        for (const Pixel g : goals)
            if (wallFreeLine(grid, s, g))
                return true;
    return false;
}

} // namespace zam::test
