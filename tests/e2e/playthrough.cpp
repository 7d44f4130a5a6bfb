// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/playthrough.h"

#include "assets/gameassets.h"
#include "logic/colour.h"
#include "tests/e2e/failure.h"
#include "tests/e2e/gamelayout.h"
#include "tests/e2e/gameprocess.h"
#include "tests/e2e/ghostring.h"
#include "tests/e2e/screenmatch.h"
#include "tests/e2e/titlebarclose.h"
#include "tests/e2e/waitfor.h"

#include <QTextStream>

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

namespace zam::e2e {
namespace {

using namespace std::chrono_literals;

// The title shared by every window of the game, the main window and its dialogs alike; window
// searches below filter on it, then tell the windows apart by id or by size.
const QString windowTitle = QStringLiteral("ザムロク");

// A few pixels a move: quick, yet far too short a jump to skip over anything.
constexpr int pixelsPerMove = 3;
// A steady hand rather than a flick: the record run, and so its ghost, takes seconds over the
// course, time for many screenshots even on a loaded machine.
constexpr auto pauseBetweenMoves = 10ms;
// Two looks at the ghost this far apart at least; the ring moves some 30 px in that time.
constexpr auto betweenGhostLooks = 300ms;
// A ring drawn on a point of the path is found within a pixel of it; half a repaint, caught
// between erasing the old ring and drawing the new one, may be a little further off.
constexpr int ringOnPath = 2;
// Before it could be seen on its way, the ghost may have reached the goal on a very slow
// machine; the race is then run again, up to this many times.
constexpr int racesToSeeTheGhost = 3;

// Percentage, rounded down, of the pixels in `area` (edges included) whose RGB is pure white, with
// alpha masked off. For example, 45 white pixels of 50 gives 90. The max keeps an empty area from
// dividing by zero, and such an area yields 0.
int whiteShare(const QImage &shot, QRect area)
{
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            white += (shot.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu ? 1 : 0;
    }
    return 100 * white / std::max(1, area.width() * area.height());
}

} // namespace

// The stage picture is loaded at once, so a missing or unreadable file fails before any window is
// touched. The clock starts first, so logged times count from construction.
Playthrough::Playthrough(XTools &x, GameProcess &game, QString stageOnePicture)
    : x_(x)
    , game_(game)
    , stageOnePath_(std::move(stageOnePicture))
{
    clock_.start();
    stageOne_ = QImage(stageOnePath_);
    if (stageOne_.isNull())
        throw Failure(QStringLiteral("cannot read %1").arg(stageOnePath_));
}

void Playthrough::log(const QString &what) const
{
    // Seconds since construction, with two decimals padded to five characters; for example, 3456
    // ms prints "[ 3.46 s] ".
    QTextStream(stdout) << QStringLiteral("[%1 s] ").arg(static_cast<double>(clock_.elapsed()) / 1000.0, 5, 'f', 2)
                        << what << Qt::endl;
}

void Playthrough::findTitle()
{
    const QImage title = assets::titlePicture();
    // The title picture is searched for where the map is drawn, so its position stands for the
    // map's only if both have the same size.
    if (title.size() != layout::mapSize)
        throw Failure(QStringLiteral("the title picture is not 600 x 400"));
    // Polls screenshots for up to 15 s until an exact copy of the title appears. A game process
    // that exits in the meantime fails at once rather than at the timeout.
    const auto found = waitFor(15s, [&]() -> std::optional<QPoint> {
        if (!game_.running())
            throw Failure(QStringLiteral("the game ended before showing its window"));
        return findExactly(x_.screenshot(QStringLiteral("title")), title);
    });
    if (!found)
        throw Failure(QStringLiteral("the title picture never appeared on the screen"));
    // The match is the map's top-left on the screen; taking away the map's offset in the client
    // area gives the origin that onScreen adds to every layout point. Every later step depends on
    // this, so findTitle must run first.
    clientOrigin_ = *found - layout::mapPicture;
    // Of the windows bearing the game's title, the one containing the match is the main window; if
    // several contain it, the last listed wins. Its id is used later for focus, for telling the
    // quit question apart, and for closing by the title bar.
    for (const XWindow &w : x_.visibleWindows(windowTitle)) {
        if (w.geometry.contains(*found))
            mainWindowId_ = w.id;
    }
    if (mainWindowId_.isEmpty())
        throw Failure(QStringLiteral("no window titled %1 holds the map").arg(windowTitle));
    log(QStringLiteral("title picture found at %1,%2").arg(found->x()).arg(found->y()));
}

void Playthrough::chooseStageOne()
{
    // After the click, the map must match the stage picture exactly; `differing` keeps the count
    // from the last poll for the failure message.
    x_.click(centreOf(layout::nextStage));
    const QPoint map = onScreen(layout::mapPicture);
    qsizetype differing = 0;
    const bool shown = waitFor(5s, [&] {
        differing = differingPixels(x_.screenshot(QStringLiteral("stage1")), stageOne_, map);
        return differing == 0;
    });
    if (!shown)
        throw Failure(QStringLiteral("after △R the map still differs from %1 in %2 pixels")
                          .arg(stageOnePath_).arg(differing));
    log(QStringLiteral("△R shows stage 1"));
}

const Route &Playthrough::route()
{
    // Planned once, on first use, from the stage picture, then cached. Blue pixels count as the
    // start and red ones as the goal.
    if (!route_) {
        route_ = planRoute(stageOne_, colours::blue, colours::red);
        if (!route_)
            throw Failure(QStringLiteral("no way from the start to the goal on %1").arg(stageOnePath_));
        log(QStringLiteral("route of %1 pixels, never nearer than %2 pixels to a wall")
                .arg(route_->pixels.size()).arg(route_->clearance));
    }
    return *route_;
}

std::vector<QPoint> Playthrough::pointerMoves()
{
    const QPoint map = onScreen(layout::mapPicture);
    std::vector<QPoint> moves;
    // Route points are picture coordinates; adding the map's screen position turns them into
    // pointer positions, spaced pixelsPerMove apart and ending on the goal.
    for (const QPoint p : pointerSteps(route(), pixelsPerMove))
        moves.push_back(map + p);
    return moves;
}

QImage Playthrough::startRunAt(QPoint screenPoint)
{
    // Clicks, then polls until a pixel 3,3 inside the status banner reads green. Returns the
    // screenshot that showed it, so the caller can look at the run's first frame.
    x_.click(screenPoint);
    // The banner turns green the moment a run starts.
    const QPoint banner = onScreen(layout::statusBanner.topLeft() + QPoint(3, 3));
    QImage shot;
    const bool started = waitFor(10s, [&] {
        shot = x_.screenshot(QStringLiteral("started"));
        return fromQtRgb(shot.pixel(banner)) == colours::green;
    });
    if (!started)
        throw Failure(QStringLiteral("pressing on the start area did not start a run"));
    return shot;
}

void Playthrough::runToGoal()
{
    const std::vector<QPoint> moves = pointerMoves();
    // Pressing on the first point starts the run, and the pointer then follows the whole route to
    // the goal; a stage clear window is expected after this.
    startRunAt(moves.front());
    x_.moveAlong(moves, pauseBetweenMoves);
    log(QStringLiteral("pointer moved to the goal in %1 moves").arg(moves.size()));
}

std::optional<Playthrough::Sighting> Playthrough::ghostSeen(const QImage &shot, const Ghost &ghost,
                                                            QString &seenInstead) const
{
    // Looks for magenta only within the map area on the screen.
    const RingSighting seen = lookForGhostRing(shot, onScreen(layout::mapPicture), layout::mapSize);
    // Without exactly one ring, the reason is put into words for a later failure message: either
    // no magenta at all, or how many pixels there were and where.
    if (!seen.ring) {
        seenInstead = seen.magentaPixels == 0
            ? QStringLiteral("no magenta at all")
            : QStringLiteral("%1 magenta pixels over %2 x %3 at %4,%5, not one ring")
                  .arg(seen.magentaPixels).arg(seen.bounds.width()).arg(seen.bounds.height())
                  .arg(seen.bounds.x()).arg(seen.bounds.y());
        return std::nullopt;
    }
    // Linear search for the path point nearest the ring by squared distance; because the
    // comparison is strict, the earliest of equally near points wins.
    std::size_t nearest = 0;
    int nearestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < ghost.path.size(); ++i) {
        const QPoint d = ghost.path[i].at - *seen.ring;
        const int distance = QPoint::dotProduct(d, d);
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    // Squared distances are compared with ringOnPath squared, which is 4. A ring off by (1,1) or
    // (2,0) passes, while one off by (2,1), which gives 5, does not.
    if (nearestDistance > ringOnPath * ringOnPath) {
        seenInstead = QStringLiteral("a ring at %1,%2, off the record run's path (nearest point %3,%4)")
                          .arg(seen.ring->x()).arg(seen.ring->y())
                          .arg(ghost.path[nearest].at.x()).arg(ghost.path[nearest].at.y());
        return std::nullopt;
    }
    // pathIndex is what later tells how far along the record run the ghost has come.
    return Sighting{*seen.ring, nearest, shot};
}

Playthrough::Sighting Playthrough::waitForGhost(const Ghost &ghost, const QString &label, const QString &what,
                                                const std::function<bool(const Sighting &)> &wanted)
{
    QString seenInstead;
    // Each poll takes a fresh screenshot. A ring that `wanted` rejects counts as unseen, and
    // seenInstead holds the latest explanation for the timeout message.
    const auto sighting = waitFor(10s, [&]() -> std::optional<Sighting> {
        auto seen = ghostSeen(x_.screenshot(label), ghost, seenInstead);
        if (seen && !wanted(*seen)) {
            seenInstead = QStringLiteral("the ring at %1,%2").arg(seen->ring.x()).arg(seen->ring.y());
            seen.reset();
        }
        return seen;
    });
    if (!sighting)
        throw Failure(QStringLiteral("%1; on the map: %2").arg(what, seenInstead));
    return *sighting;
}

QString Playthrough::describe(const Sighting &seen, const Ghost &ghost) const
{
    // For example "120,45 (tick 30 of 200)": the tick is that path point's, and the last number is
    // the ghost's lap value.
    return QStringLiteral("%1,%2 (tick %3 of %4)")
        .arg(seen.ring.x()).arg(seen.ring.y()).arg(ghost.path[seen.pathIndex].tick).arg(ghost.lap);
}

void Playthrough::raceGhost(const Ghost &ghost, const QString &pictureFile)
{
    // Both the nearest-point search and describe index into the path, so it needs at least one
    // point.
    if (ghost.path.empty())
        throw Failure(QStringLiteral("a ghost without a path cannot be raced"));
    const std::vector<QPoint> moves = pointerMoves();
    // Any ring on the path will do; only the second look demands movement.
    const auto anyRing = [](const Sighting &) { return true; };

    std::optional<Sighting> first;
    for (int race = 1;; ++race) {
        // The start screenshot may already show the ghost, and only when it does not is there any
        // polling.
        const QImage started = startRunAt(moves.front());
        QString seenInstead;
        first = ghostSeen(started, ghost, seenInstead);
        if (!first)
            first = waitForGhost(ghost, QStringLiteral("ghost"), QStringLiteral("no ghost ring during the run"), anyRing);
        // A first sighting on the path's last point means the ghost is already at the goal, and no
        // movement can be watched. The run is then lost on a wall and started again, up to
        // racesToSeeTheGhost times.
        if (first->pathIndex + 1 < ghost.path.size())
            break;
        if (race == racesToSeeTheGhost)
            throw Failure(QStringLiteral("in %1 races the ghost was first seen at the goal already").arg(race));
        log(QStringLiteral("the ghost reached the goal before it was seen; racing again"));
        first.reset();
        // Losing on the wall nearest the start brings back the plain stage, so the next startRunAt
        // begins afresh.
        closeGameOver(runIntoWall(moves.front()));
    }
    log(QStringLiteral("holding still on the start; the ghost at %1").arg(describe(*first, ghost)));

    // Spaces the two looks; the second waits for the ring to have moved, however long it takes.
    std::this_thread::sleep_for(betweenGhostLooks);
    // The second look needs the ring somewhere else, and then at a strictly later path index,
    // because the ghost replays the record run forwards.
    const Sighting second = waitForGhost(
        ghost, QStringLiteral("ghost-moved"),
        QStringLiteral("the ghost stayed at %1,%2").arg(first->ring.x()).arg(first->ring.y()),
        [&](const Sighting &seen) { return seen.ring != first->ring; });
    if (second.pathIndex <= first->pathIndex)
        throw Failure(QStringLiteral("the ghost went back along its path: from %1 to %2")
                          .arg(describe(*first, ghost), describe(second, ghost)));
    log(QStringLiteral("the ghost moved on to %1").arg(describe(second, ghost)));

    // The racer sets off behind it and follows a third of the course, leaving its trail.
    const std::vector<QPoint> chase(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(moves.size() / 3));
    x_.moveAlong(chase, pauseBetweenMoves);
    // During the chase the ghost may have stayed put or moved on, so only a lower path index than
    // the second look fails here.
    const Sighting during = waitForGhost(ghost, QStringLiteral("ghost-chased"),
                                         QStringLiteral("no ghost ring while the racer ran"), anyRing);
    if (during.pathIndex < second.pathIndex)
        throw Failure(QStringLiteral("the ghost went back along its path: from %1 to %2")
                          .arg(describe(second, ghost), describe(during, ghost)));
    log(QStringLiteral("racer %1 moves along, the ghost at %2").arg(chase.size()).arg(describe(during, ghost)));
    if (!pictureFile.isEmpty()) {
        // The crop holds the map and its labels, taken from the very screenshot that showed the
        // ghost during the chase.
        const QRect area(onScreen(layout::mapAndLabels.topLeft()), layout::mapAndLabels.size());
        if (!during.shot.copy(area).save(pictureFile))
            throw Failure(QStringLiteral("could not save %1").arg(pictureFile));
        log(QStringLiteral("picture of the race saved as %1").arg(pictureFile));
    }

    // From where the chase stopped, the racer goes into the nearest wall, which ends the run so
    // the game over window can be closed and the map checked.
    closeGameOver(runIntoWall(chase.back()));
}

QPoint Playthrough::runIntoWall(QPoint from)
{
    // Scans every stage pixel for the black one nearest the pointer by squared distance; ties keep
    // the first in row order. The pixel of the last loss is skipped, since the game paints it as
    // trail by now.
    const QPoint map = onScreen(layout::mapPicture);
    const QPoint at = from - map;
    std::optional<QPoint> wall;
    int wallDistance = std::numeric_limits<int>::max();
    for (int y = 0; y < stageOne_.height(); ++y) {
        for (int x = 0; x < stageOne_.width(); ++x) {
            const QPoint d = QPoint(x, y) - at;
            if (fromQtRgb(stageOne_.pixel(x, y)) == colours::black && QPoint::dotProduct(d, d) < wallDistance
                && QPoint(x, y) != lastLoss_) {
                wall = QPoint(x, y);
                wallDistance = QPoint::dotProduct(d, d);
            }
        }
    }
    if (!wall)
        throw Failure(QStringLiteral("stage 1 has no wall to run into"));
    // Every pixel on the way there is nearer, so road: the move ends on this very pixel.
    x_.moveTo(map + *wall);
    // The returned point is in picture coordinates, ready to be painted into the expected map.
    log(QStringLiteral("racer moved onto the wall at %1,%2").arg(wall->x()).arg(wall->y()));
    return *wall;
}

void Playthrough::closeGameOver(QPoint lostAt)
{
    // The game over window is recognised among the titled windows by its size alone.
    const auto window = waitFor(10s, [&] { return gameWindowSized(layout::gameOverWindow); });
    if (!window) {
        // The screenshot is still taken on failure, under its own label, to show what the screen
        // held.
        x_.screenshot(QStringLiteral("no-game-over"));
        throw Failure(QStringLiteral("no game over window after touching a wall"));
    }
    x_.screenshot(QStringLiteral("game-over"));
    // Recorded so that the next runIntoWall avoids this pixel.
    lastLoss_ = lostAt;
    x_.click(window->geometry.topLeft() + layout::gameOverOk.center());
    waitUntilGone(*window, QStringLiteral("game over"));
    // The run is over: stage 1 afresh, its trail gone and no ghost over it. Only the run's last
    // point is there: the game paints it as trail after loading the picture again.
    QImage expected = stageOne_.convertToFormat(QImage::Format_RGB32);
    expected.setPixel(lostAt, toQtRgb(colours::white));
    const QPoint map = onScreen(layout::mapPicture);
    qsizetype differing = 0;
    // Waits until the map equals that picture exactly; `differing` keeps the last count for the
    // message.
    const bool plain = waitFor(10s, [&] {
        differing = differingPixels(x_.screenshot(QStringLiteral("after-run")), expected, map);
        return differing == 0;
    });
    if (!plain)
        throw Failure(QStringLiteral("after the lost run the map still differs from %1 in %2 pixels")
                          .arg(stageOnePath_).arg(differing));
    log(QStringLiteral("game over window closed, the map plain stage 1 again"));
}

std::optional<XWindow> Playthrough::gameWindowSized(QSize size)
{
    // Returns the first titled window with exactly this size, or nothing.
    for (const XWindow &w : x_.visibleWindows(windowTitle)) {
        if (w.geometry.size() == size)
            return w;
    }
    return std::nullopt;
}

void Playthrough::waitUntilGone(const XWindow &window, const QString &what)
{
    // Polls until no visible titled window has this id; other windows with the same title do not
    // matter.
    const bool gone = waitFor(5s, [&] {
        for (const XWindow &w : x_.visibleWindows(windowTitle)) {
            if (w.id == window.id)
                return false;
        }
        return true;
    });
    if (!gone)
        throw Failure(QStringLiteral("the %1 window stayed open after its OK").arg(what));
}

void Playthrough::closeStageClear()
{
    const auto window = waitFor(5s, [&] { return gameWindowSized(layout::stageClearWindow); });
    if (!window) {
        x_.screenshot(QStringLiteral("no-stage-clear"));
        throw Failure(QStringLiteral("no stage clear window after reaching the goal"));
    }
    x_.screenshot(QStringLiteral("stage-clear"));
    x_.click(window->geometry.topLeft() + layout::stageClearOk.center());
    waitUntilGone(*window, QStringLiteral("stage clear"));
    log(QStringLiteral("stage clear window closed"));
}

bool Playthrough::nameBoxShown(const QImage &shot) const
{
    // An empty line edit is white inside; the banner beneath it is not.
    const QRect inside = QRect(onScreen(layout::nameBox.topLeft()), layout::nameBox.size())
                             .adjusted(6, 6, -6, -6);
    return whiteShare(shot, inside) > 80;
}

void Playthrough::enterName(const QString &name)
{
    const bool shown = waitFor(3s, [&] { return nameBoxShown(x_.screenshot(QStringLiteral("name-box"))); });
    if (!shown)
        throw Failure(QStringLiteral("the name box did not appear after a record run"));
    // The main window gets the keyboard focus before anything is typed, so the keys reach the
    // game.
    x_.focus({mainWindowId_, {}});
    x_.click(centreOf(layout::nameBox));
    x_.type(name);
    x_.click(centreOf(layout::nameOk));
    // The box must disappear after OK, which is checked the same way it was found.
    const bool hidden = waitFor(3s, [&] { return !nameBoxShown(x_.screenshot(QStringLiteral("name-done"))); });
    if (!hidden)
        throw Failure(QStringLiteral("the name box stayed after its ＯＫ"));
    log(QStringLiteral("name %1 entered").arg(name));
}

void Playthrough::openAndCloseRanking()
{
    x_.click(centreOf(layout::ranking));
    // The ranking window is recognised by its size and closed by its OK, at a fixed offset from
    // its top-left.
    const auto window = waitFor(5s, [&] { return gameWindowSized(layout::rankingWindow); });
    if (!window)
        throw Failure(QStringLiteral("ベストラップ一覧 opened no 491 x 503 window"));
    x_.screenshot(QStringLiteral("ranking"));
    x_.click(window->geometry.topLeft() + layout::rankingOk.center());
    waitUntilGone(*window, QStringLiteral("ranking"));
    log(QStringLiteral("ranking window opened and closed"));
}

QPoint Playthrough::loseOnWall()
{
    // Starts at the route's first pointer point, then goes straight to the nearest wall rather
    // than along the route.
    const QPoint start = pointerMoves().front();
    startRunAt(start);
    const QPoint wall = runIntoWall(start);
    closeGameOver(wall);
    return wall;
}

void Playthrough::closeByTitleBar()
{
    // An empty string means the close request went through; anything else is the reason it did
    // not.
    const QString failed = closeAsTitleBarDoes(mainWindowId_);
    if (!failed.isEmpty())
        throw Failure(failed);
    // Closing counts only if the process ends within 10 s.
    if (!game_.endsWithin(10s))
        throw Failure(QStringLiteral("the game did not end cleanly when closed by its title bar"));
    log(QStringLiteral("game closed by its title bar"));
}

void Playthrough::quit()
{
    x_.click(centreOf(layout::end));
    // Any titled window other than the main one is taken as the question.
    const auto question = waitFor(5s, [&]() -> std::optional<XWindow> {
        for (const XWindow &w : x_.visibleWindows(windowTitle)) {
            if (w.id != mainWindowId_)
                return w;
        }
        return std::nullopt;
    });
    if (!question)
        throw Failure(QStringLiteral("終了 asked no question"));
    x_.screenshot(QStringLiteral("quit-question"));
    // はい is the default button.
    x_.focus(*question);
    x_.key(QStringLiteral("Return"));
    if (!game_.endsWithin(10s))
        throw Failure(QStringLiteral("the game did not end cleanly after はい"));
    log(QStringLiteral("game ended"));
}

} // namespace zam::e2e
