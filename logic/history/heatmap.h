// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>
#include <vector>

namespace zam {

// A place on the picture and how many runs ended there.
struct CountedPoint {
    QPoint at;
    int count = 1;
    bool operator==(const CountedPoint &) const = default;
};

// Where runs ended on a stage picture, gathered into square cells and blurred a little, so that a
// place many runs ended near reads as one warm patch rather than a scatter of single pixels.
class HeatMap {
public:
    static constexpr int defaultCellSize = 10; // picture pixels a side
    static constexpr int defaultBlurRadius = 2; // cells

    // Points off the picture count nowhere.
    HeatMap(std::span<const QPoint> points, QSize picture, int cellSize = defaultCellSize,
            int blurRadius = defaultBlurRadius);
    // The same from places already counted, as the history gives them.
    static HeatMap ofCounts(std::span<const CountedPoint> points, QSize picture, int cellSize = defaultCellSize,
                            int blurRadius = defaultBlurRadius);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // 0 … 1, the hottest cell 1; all 0 when no point lay on the picture.
    double at(int column, int row) const;
    // The value of the cell that holds this picture point; 0 off the picture.
    double atPoint(QPoint p) const;
    // The cell's place on the picture, cut at the picture's edge.
    QRect cellArea(int column, int row) const;

private:
    HeatMap(QSize picture, int cellSize);
    void gather(std::span<const CountedPoint> points, int blurRadius);

    QSize picture_;
    int cellSize_;
    int columns_;
    int rows_;
    std::vector<double> values_; // row by row
};

} // namespace zam
