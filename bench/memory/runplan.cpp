// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/memory/runplan.h"

#include "logic/colour.h"
#include "tests/e2e/routeplan.h"

#include <QFile>
#include <QImage>
#include <QList>

#include <array>
#include <map>
#include <optional>
#include <utility>

namespace zam::bench {
namespace {

constexpr int stageCount = ZAM_STAGE_COUNT;
// As far as a brisk hand moves the pointer between two samples; the route keeps clear of the
// walls by more than this wherever the course allows it.
constexpr int pixelsPerMove = 3;

struct Course {
    QImage picture;
    e2e::Route route;
};

bool onTheWay(Colour c)
{
    // Pixels a flick may cross on its way to a wall; any other colour ends the walk.
    return c == colours::lightGrey || c == colours::green;
}

// A flick from `from` straight to the nearest wall, crossing only road and rest.
QPoint nearestWall(const QImage &picture, QPoint from)
{
    // Walks up, down, left and right one pixel at a time while inside the picture and on the way,
    // keeping a walk only if it stops on black. The shortest wins, and a tie goes to the earlier
    // direction here: walls 4 pixels up and 4 right give the one up.
    const std::array<QPoint, 4> directions{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    std::optional<QPoint> best;
    int bestDistance = 0;
    for (const QPoint d : directions) {
        QPoint p = from;
        int distance = 0;
        do {
            p += d;
            ++distance;
        } while (picture.rect().contains(p) && onTheWay(fromQtRgb(picture.pixel(p))));
        if (!picture.rect().contains(p) || fromQtRgb(picture.pixel(p)) != colours::black)
            continue;
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    if (!best)
        throw PlayFailure(QStringLiteral("no wall in a straight line from (%1, %2)").arg(from.x()).arg(from.y()));
    return *best;
}

PlannedRun runOn(const Course &course, int stage, bool reverse, Ending ending)
{
    // The first step becomes the press, so the route must yield at least one step.
    const std::vector<QPoint> steps = e2e::pointerSteps(course.route, pixelsPerMove);
    PlannedRun run{stage, reverse, ending, steps.front(), {}};
    if (ending == Ending::Clear) {
        run.moves.assign(steps.begin() + 1, steps.end());
        return run;
    }
    // Half way along, then into the wall.
    const auto half = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    run.moves.assign(steps.begin() + 1, half + 1);
    run.moves.push_back(nearestWall(course.picture, *half));
    return run;
}

} // namespace

std::vector<PlannedRun> planRuns(const QString &stageFolder, int runs)
{
    std::map<std::pair<int, bool>, Course> courses;
    std::vector<PlannedRun> plan;
    for (int i = 0; i < runs; ++i) {
        // Stages go round in turn and each full lap switches mode. The ending is the run's parity
        // shifted by the lap: for a stage count of 10, run 0 clears stage 1, and run 10, stage 1
        // reversed, gives (10 + 1) % 2 = 1, a loss.
        const int stage = i % stageCount + 1;
        const bool reverse = (i / stageCount) % 2 == 1;
        const Ending ending = (i + i / stageCount) % 2 == 0 ? Ending::Clear : Ending::Loss;
        // Each (stage, reverse) pair loads its picture and plans its route once; later laps reuse
        // them.
        auto found = courses.find({stage, reverse});
        if (found == courses.end()) {
            const QString path = QStringLiteral("%1/zam-st%2.bmp").arg(stageFolder).arg(stage);
            QImage picture(path);
            if (picture.isNull())
                throw PlayFailure(QStringLiteral("cannot read %1").arg(path));
            // Reverse mode runs from red to blue.
            const Colour start = reverse ? colours::red : colours::blue;
            const Colour goal = reverse ? colours::blue : colours::red;
            auto route = e2e::planRoute(picture, start, goal);
            if (!route)
                throw PlayFailure(QStringLiteral("no way from the start to the goal on %1").arg(path));
            found = courses.emplace(std::pair{stage, reverse}, Course{std::move(picture), std::move(*route)}).first;
        }
        plan.push_back(runOn(found->second, stage, reverse, ending));
    }
    return plan;
}

// "stage reverse ending x,y x,y …", the first point the press.
QByteArray planText(const std::vector<PlannedRun> &plan)
{
    QByteArray text;
    for (const PlannedRun &run : plan) {
        // For example "3 R loss 120,45 123,45 …": stage, R or N, clear or loss, the press, then
        // each move.
        text += QByteArray::number(run.stage) + ' ' + (run.reverse ? "R" : "N") + ' '
            + (run.ending == Ending::Clear ? "clear" : "loss");
        text += ' ' + QByteArray::number(run.press.x()) + ',' + QByteArray::number(run.press.y());
        for (const QPoint p : run.moves)
            text += ' ' + QByteArray::number(p.x()) + ',' + QByteArray::number(p.y());
        text += '\n';
    }
    return text;
}

std::vector<PlannedRun> planFromText(const QByteArray &text)
{
    std::vector<PlannedRun> plan;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // The trailing newline leaves an empty last piece; blank lines are skipped.
        if (line.isEmpty())
            continue;
        // At least stage, mode, ending, press and one move.
        if (words.size() < 5)
            throw PlayFailure(QStringLiteral("a run of the plan is too short: %1").arg(QString::fromLatin1(line)));
        PlannedRun run;
        bool ok = false;
        run.stage = words[0].toInt(&ok);
        // Any word but R is normal and any but clear is a loss, so neither can fail.
        run.reverse = words[1] == "R";
        run.ending = words[2] == "clear" ? Ending::Clear : Ending::Loss;
        // Stops at the first word that fails, and reads no point when the stage is not a number. A
        // point needs one comma and two whole numbers, so "12" or "12,x" fail.
        for (qsizetype i = 3; ok && i < words.size(); ++i) {
            const QList<QByteArray> xy = words[i].split(',');
            bool xOk = false;
            bool yOk = false;
            const QPoint p(xy.value(0).toInt(&xOk), xy.value(1).toInt(&yOk));
            ok = xy.size() == 2 && xOk && yOk;
            if (i == 3)
                run.press = p;
            else
                run.moves.push_back(p);
        }
        if (!ok)
            throw PlayFailure(QStringLiteral("a run of the plan cannot be read: %1").arg(QString::fromLatin1(line.left(60))));
        plan.push_back(std::move(run));
    }
    return plan;
}

std::vector<PlannedRun> readPlanFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlayFailure(QStringLiteral("cannot read the plan %1").arg(path));
    return planFromText(file.readAll());
}

void writePlanFile(const QString &path, const std::vector<PlannedRun> &plan)
{
    QFile file(path);
    // Truncate drops any longer plan left from before; a failed flush counts as a failed write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(planText(plan)) < 0 || !file.flush())
        throw PlayFailure(QStringLiteral("cannot write the plan %1").arg(path));
}

} // namespace zam::bench
