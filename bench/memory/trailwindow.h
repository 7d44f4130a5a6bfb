// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/memory/runplan.h"

#include <QImage>
#include <QWidget>

namespace zam::bench {

// The yardstick: a bare window of the game's size that paints the pointer's trail into a
// picture of its own, 600 x 400 like a stage, and repaints only the pixels it touched. What
// Qt costs for a window and a trail, without the game's controls, fonts and dialogs.
class TrailWindow : public QWidget {
public:
    TrailWindow(QSize size, QPoint pictureOrigin);

    // The same presses and moves the game gets, on a fresh picture each run.
    void play(const PlannedRun &run);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void paintTrail(QPointF windowPosition);

    QPoint origin_;
    QImage picture_;
};

} // namespace zam::bench
