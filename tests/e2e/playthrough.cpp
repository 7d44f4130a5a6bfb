#include "playthrough.h"

#include "gameassets.h"
#include "colour.h"
#include "failure.h"
#include "gamelayout.h"
#include "gameprocess.h"
#include "routeplan.h"
#include "screenmatch.h"
#include "waitfor.h"

#include <QTextStream>

#include <algorithm>
#include <utility>

namespace zam::e2e {
namespace {

using namespace std::chrono_literals;

const QString windowTitle = QStringLiteral("ザムロク");

// A few pixels a move: quick, yet far too short a jump to skip over anything.
constexpr int pixelsPerMove = 3;
constexpr auto pauseBetweenMoves = 2ms;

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
    QTextStream(stdout) << QStringLiteral("[%1 s] ").arg(static_cast<double>(clock_.elapsed()) / 1000.0, 5, 'f', 2)
                        << what << Qt::endl;
}

void Playthrough::findTitle()
{
    const QImage title = assets::titlePicture();
    if (title.size() != layout::mapSize)
        throw Failure(QStringLiteral("the title picture is not 600 x 400"));
    const auto found = waitFor(15s, [&]() -> std::optional<QPoint> {
        if (!game_.running())
            throw Failure(QStringLiteral("the game ended before showing its window"));
        return findExactly(x_.screenshot(QStringLiteral("title")), title);
    });
    if (!found)
        throw Failure(QStringLiteral("the title picture never appeared on the screen"));
    clientOrigin_ = *found - layout::mapPicture;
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

void Playthrough::runToGoal()
{
    const auto route = planRoute(stageOne_, colours::blue, colours::red);
    if (!route)
        throw Failure(QStringLiteral("no way from the start to the goal on %1").arg(stageOnePath_));
    const QPoint map = onScreen(layout::mapPicture);
    std::vector<QPoint> moves;
    for (const QPoint p : pointerSteps(*route, pixelsPerMove))
        moves.push_back(map + p);
    log(QStringLiteral("route of %1 pixels, never nearer than %2 pixels to a wall")
            .arg(route->pixels.size()).arg(route->clearance));

    x_.click(moves.front());
    // The banner turns green the moment a run starts.
    const QPoint banner = onScreen(layout::statusBanner.topLeft() + QPoint(3, 3));
    const bool started = waitFor(3s, [&] {
        const QImage shot = x_.screenshot(QStringLiteral("started"));
        return fromQtRgb(shot.pixel(banner)) == colours::green;
    });
    if (!started)
        throw Failure(QStringLiteral("pressing on the start area did not start a run"));

    x_.moveAlong(moves, pauseBetweenMoves);
    log(QStringLiteral("pointer moved to the goal in %1 moves").arg(moves.size()));
}

std::optional<XWindow> Playthrough::gameWindowSized(QSize size)
{
    for (const XWindow &w : x_.visibleWindows(windowTitle)) {
        if (w.geometry.size() == size)
            return w;
    }
    return std::nullopt;
}

void Playthrough::waitUntilGone(const XWindow &window, const QString &what)
{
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
    x_.focus({mainWindowId_, {}});
    x_.click(centreOf(layout::nameBox));
    x_.type(name);
    x_.click(centreOf(layout::nameOk));
    const bool hidden = waitFor(3s, [&] { return !nameBoxShown(x_.screenshot(QStringLiteral("name-done"))); });
    if (!hidden)
        throw Failure(QStringLiteral("the name box stayed after its ＯＫ"));
    log(QStringLiteral("name %1 entered").arg(name));
}

void Playthrough::openAndCloseRanking()
{
    x_.click(centreOf(layout::ranking));
    const auto window = waitFor(5s, [&] { return gameWindowSized(layout::rankingWindow); });
    if (!window)
        throw Failure(QStringLiteral("ベストラップ一覧 opened no 491 x 503 window"));
    x_.screenshot(QStringLiteral("ranking"));
    x_.click(window->geometry.topLeft() + layout::rankingOk.center());
    waitUntilGone(*window, QStringLiteral("ranking"));
    log(QStringLiteral("ranking window opened and closed"));
}

void Playthrough::quit()
{
    x_.click(centreOf(layout::end));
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
