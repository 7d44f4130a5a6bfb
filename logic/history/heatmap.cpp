// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/heatmap.h"

#include <algorithm>

namespace zam {
namespace {

// Binomial weights 1 4 6 4 1 for a radius of 2: a small Gaussian that ends exactly `radius`
// cells away, so a lone end point never warms the far side of the picture.
std::vector<double> blurWeights(int radius)
{
    // Each step convolves the row with 1 1, so 2·radius steps give 2·radius+1 weights: 1, 1 1, 1 2
    // 1, 1 3 3 1, 1 4 6 4 1 for radius 2. Radius 0 gives just 1, no blur. The weights are not
    // normalised; gather scales the result afterwards.
    std::vector<double> weights{1.0};
    for (int step = 0; step < 2 * radius; ++step) {
        std::vector<double> next(weights.size() + 1, 0.0);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            next[i] += weights[i];
            next[i + 1] += weights[i];
        }
        weights = std::move(next);
    }
    return weights;
}

} // namespace

// Columns and rows round up, so a part cell at the right or bottom edge still counts: width 25
// with cells of 10 gives (25+9)/10 = 3 columns. A size below 0 gives 0 columns or rows, and a cell
// size below 1 becomes 1.
HeatMap::HeatMap(QSize picture, int cellSize)
    : picture_(picture)
    , cellSize_(std::max(cellSize, 1))
    , columns_(std::max(0, (picture.width() + cellSize_ - 1) / cellSize_))
    , rows_(std::max(0, (picture.height() + cellSize_ - 1) / cellSize_))
    , values_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0.0)
{
}

// Each point counts once, so this is ofCounts with every count 1.
HeatMap::HeatMap(std::span<const QPoint> points, QSize picture, int cellSize, int blurRadius)
    : HeatMap(picture, cellSize)
{
    std::vector<CountedPoint> counted;
    counted.reserve(points.size());
    for (const QPoint p : points)
        counted.push_back({p, 1});
    gather(counted, blurRadius);
}

HeatMap HeatMap::ofCounts(std::span<const CountedPoint> points, QSize picture, int cellSize, int blurRadius)
{
    HeatMap heat(picture, cellSize);
    heat.gather(points, blurRadius);
    return heat;
}

void HeatMap::gather(std::span<const CountedPoint> points, int blurRadius)
{
    const QRect onPicture(QPoint(0, 0), picture_);
    std::vector<double> counts(values_.size(), 0.0);
    // Points off the picture or with a count of 0 or less add nothing; a point at (25, 7) with
    // cells of 10 falls into column 2, row 0.
    for (const CountedPoint &p : points)
        if (onPicture.contains(p.at) && p.count > 0)
            counts[static_cast<std::size_t>(p.at.y() / cellSize_ * columns_ + p.at.x() / cellSize_)] += p.count;

    // Separable: along the rows, then down the columns.
    const std::vector<double> weights = blurWeights(std::max(blurRadius, 0));
    // Read back from the weights, so a negative blurRadius, clamped to 0 above, gives radius 0.
    const int radius = static_cast<int>(weights.size() / 2);
    auto index = [this](int column, int row) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    };
    std::vector<double> across(values_.size(), 0.0);
    // Neighbours beyond the grid are dropped, not wrapped, so a cell at the edge gathers from
    // fewer cells than one inside.
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            for (int k = -radius; k <= radius; ++k)
                if (const int from = column + k; from >= 0 && from < columns_)
                    across[index(column, row)] += weights[static_cast<std::size_t>(k + radius)] * counts[index(from, row)];
    // This adds into values_, which is only zero right after construction; gather is called once
    // per map for that reason.
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            for (int k = -radius; k <= radius; ++k)
                if (const int from = row + k; from >= 0 && from < rows_)
                    values_[index(column, row)] += weights[static_cast<std::size_t>(k + radius)] * across[index(column, from)];

    // Scaled so the hottest cell is exactly 1; when no point counted, the hottest is 0 and the
    // division is skipped, leaving every cell 0.
    const double hottest = values_.empty() ? 0.0 : *std::max_element(values_.begin(), values_.end());
    if (hottest > 0.0)
        for (double &value : values_)
            value /= hottest;
}

double HeatMap::at(int column, int row) const
{
    // Any cell outside the grid reads as 0 rather than indexing out of range.
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return 0.0;
    return values_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

double HeatMap::atPoint(QPoint p) const
{
    if (!QRect(QPoint(0, 0), picture_).contains(p))
        return 0.0;
    return at(p.x() / cellSize_, p.y() / cellSize_);
}

QRect HeatMap::cellArea(int column, int row) const
{
    // The intersection trims the last column and row: with width 25 and cells of 10, column 2
    // spans x 20 to 24, width 5.
    return QRect(column * cellSize_, row * cellSize_, cellSize_, cellSize_) & QRect(QPoint(0, 0), picture_);
}

} // namespace zam
