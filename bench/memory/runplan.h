// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <stdexcept>
#include <vector>

namespace zam::bench {

// Something the measurement could not do as planned: its figures would mean nothing.
struct PlayFailure : std::runtime_error {
    explicit PlayFailure(const QString &what) : std::runtime_error(what.toStdString()) {}
};

enum class Ending { Clear, Loss };

// One run as a player makes it: a press on the start, then pointer moves in picture
// coordinates, the last of them reaching the goal or a wall.
struct PlannedRun {
    int stage = 1;
    bool reverse = false;
    Ending ending = Ending::Clear;
    QPoint press;
    std::vector<QPoint> moves;
};

// `runs` runs over the stage pictures in stageFolder (zam-st1.bmp …): every stage in turn,
// normal mode first and reverse after, clears and losses taking turns so that each stage
// sees both.
std::vector<PlannedRun> planRuns(const QString &stageFolder, int runs);

// A plan as text, one run a line, and back: finding the routes takes more memory than the
// game itself, so it is done once, in a process that measures nothing.
QByteArray planText(const std::vector<PlannedRun> &plan);
std::vector<PlannedRun> planFromText(const QByteArray &text);
std::vector<PlannedRun> readPlanFile(const QString &path);
void writePlanFile(const QString &path, const std::vector<PlannedRun> &plan);

} // namespace zam::bench
