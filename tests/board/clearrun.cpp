// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/board/clearrun.h"

#include "assets/imagepicture.h"
#include "logic/pixelkind.h"
#include "stages/picturefile/stagepicturefile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace zam::test {

QByteArray ClearRun::body() const
{
    // Builds compact JSON, with the mode spelled "reverse", or "normal" for anything else.
    return QJsonDocument(QJsonObject{{QStringLiteral("id"), id},
                                     {QStringLiteral("pack"), pack},
                                     {QStringLiteral("stage"), stage},
                                     {QStringLiteral("mode"), mode == Mode::Reverse ? QStringLiteral("reverse") : QStringLiteral("normal")},
                                     {QStringLiteral("lap"), lap},
                                     {QStringLiteral("path"), path}})
        .toJson(QJsonDocument::Compact);
}

std::optional<ClearRun> clearOf(const StagePicture &picture, Mode mode, int standStill)
{
    // Reverse swaps the ends, so the run goes from the goal colour to the start colour.
    const PixelKind from = mode == Mode::Normal ? PixelKind::Start : PixelKind::Goal;
    const PixelKind to = mode == Mode::Normal ? PixelKind::Goal : PixelKind::Start;
    const int width = picture.width();
    const int height = picture.height();
    auto kind = [&](QPoint p) { return pixelKindOf(picture.at(p)); };
    // The row-major offset y * width + x is used both to index cameFrom and, through % and /, to
    // turn an offset back into a point.
    auto index = [&](QPoint p) { return static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(width) + static_cast<std::size_t>(p.x()); };

    // From every pixel of the start colour at once; the way back is kept pixel by pixel.
    std::vector<int> cameFrom(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -2);
    std::deque<QPoint> queue;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (kind({x, y}) == from) {
                // -1 marks a source, where the walk back ends; every other pixel starts at -2,
                // meaning not yet reached.
                cameFrom[index({x, y})] = -1;
                queue.push_back({x, y});
            }
    std::optional<QPoint> goal;
    // The search stops at the first target pixel reached; because it is breadth first, that gives
    // a shortest four-neighbour way.
    while (!queue.empty() && !goal) {
        const QPoint here = queue.front();
        queue.pop_front();
        // Only four neighbours, no diagonals, so each step moves one pixel along x or y.
        for (const QPoint step : std::array{QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = here + step;
            // Skips pixels off the picture and any pixel already reached.
            if (!picture.contains(next) || cameFrom[index(next)] != -2)
                continue;
            const PixelKind nextKind = kind(next);
            // The target is tested before the road filter, because its own colour is neither road
            // nor the start colour.
            if (nextKind == to) {
                cameFrom[index(next)] = static_cast<int>(index(here));
                goal = next;
                break;
            }
            // The start colour is crossed freely; road only, never a rest area or a wall.
            if (nextKind != PixelKind::Road && nextKind != from)
                continue;
            cameFrom[index(next)] = static_cast<int>(index(here));
            queue.push_back(next);
        }
    }
    if (!goal)
        return std::nullopt;
    std::vector<QPoint> way;
    // Follows cameFrom from the target back to a source (-1), then reverses the list so the way
    // runs source first.
    for (int at = static_cast<int>(index(*goal)); at >= 0; at = cameFrom[static_cast<std::size_t>(at)])
        way.push_back({at % width, at / width});
    std::reverse(way.begin(), way.end());

    // The press at tick 0; the move made while the clock shows t is kept at t + 1, and the
    // lap is what the clock showed when the goal was touched.
    QStringList points{QStringLiteral("0 %1 %2").arg(way.front().x()).arg(way.front().y())};
    qint64 tick = standStill;
    for (std::size_t i = 1; i < way.size(); ++i) {
        points << QStringLiteral("%1 %2 %3").arg(tick + 1).arg(way[i].x()).arg(way[i].y());
        ++tick;
    }
    ClearRun run;
    run.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.mode = mode;
    // Example: a way of three pixels with standStill 0 gives ticks 0, 1, 2, tick ends at 2, and
    // lap is 1. With standStill 5 the ticks are 0, 6, 7 and lap is 6.
    run.lap = tick - 1;
    run.path = points.join(u';');
    return run;
}

ClearRun forgedFaster(ClearRun run)
{
    // A new id too, so the forgery differs from its source only in its id and a lap one tick
    // shorter.
    run.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.lap -= 1;
    return run;
}

std::optional<StagePicture> pictureOf(const QByteArray &bmp)
{
    auto decoded = decodeStagePicture(bmp, QStringLiteral("zam-st.bmp"));
    // Any decoding result other than an image gives nothing.
    if (!std::holds_alternative<QImage>(decoded))
        return std::nullopt;
    return toStagePicture(std::get<QImage>(decoded));
}

} // namespace zam::test
