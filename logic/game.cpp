#include "game.h"

#include "bestlapfile.h"
#include "checkvalue.h"
#include "namerules.h"
#include "pointerpath.h"

#include <QDir>

#include <cmath>
#include <utility>

namespace zam {
namespace {
constexpr int tickMilliseconds = 10;
} // namespace

Game::Game(GameView &view, DataLocation data)
    : view_(view)
    , data_(std::move(data))
{
}

void Game::load()
{
    gameStart();
    removeSaveLeftovers(data_.recordFilePath());
    readBestLaps();
    チェックサムサブルーチン();
    view_.setTickInterval(0);
}

void Game::gameStart()
{
    s_.recordcount = recordSlots;
    s_.curstage = 0;
    s_.laptime = 0;
    s_.bestlapcount = 0;
    s_.colorstart = colours::blue;
    s_.colorgoal = colours::red;
    s_.colorwall = colours::black;
    s_.colorrest = colours::green;
}

void Game::readBestLaps()
{
    const QString path = data_.recordFilePath();
    BestLapRead read = readBestLapFile(path);
    fileDamaged_ = read.state == BestLapRead::State::Damaged;
    static_cast<RecordTable &>(s_) = std::move(read.table);
    if (read.state == BestLapRead::State::Unreadable) {
        // Not a sign of cheating: the records may all be there. Play on a fresh table and
        // leave the file alone; the next start tries again.
        unreadableFile_ = read.reason;
        view_.showMessage(QStringLiteral("記録ファイルが読み込めません。\n%1\n理由：%2\n今回の記録はこのファイルに保存しません。")
                              .arg(QDir::toNativeSeparators(path), read.reason));
    }
}

void Game::チェックサムサブルーチン()
{
    // A file that could not be read whole is treated like an edited one.
    if (!fileDamaged_ && checkValue(s_) == s_.besttimes[checkValueSlot])
        return;
    view_.showMessage(QStringLiteral("不正行為発覚！！！データを書き替えます。"));
    for (int slot = 1; slot <= recordSlots; ++slot)
        s_.besttimes[slot] = noRecord;
}

void Game::チェックサム作成サブルーチン()
{
    s_.besttimes[checkValueSlot] = checkValue(s_);
}

bool Game::save()
{
    チェックサム作成サブルーチン();
    const QString path = data_.recordFilePath();
    const SaveOutcome saved = unreadableFile_.isNull()
        ? saveBestLapFile(path, s_)
        : SaveOutcome{QStringLiteral("読み込めなかったファイルの上には保存しません")};
    if (saved)
        return true;
    view_.showMessage(QStringLiteral("データを保存できませんでした。\n%1\n理由：%2")
                          .arg(QDir::toNativeSeparators(path), saved.failure));
    return false;
}

void Game::nextStage()
{
    if (namePending())
        return;
    s_.curstage += 1;
    if (s_.curstage > s_.recordcount / 2.0)
        s_.curstage = 1;
    画面更新サブルーチン();
}

void Game::previousStage()
{
    if (namePending())
        return;
    s_.curstage -= 1;
    if (s_.curstage <= 0)
        s_.curstage = static_cast<std::int16_t>(std::lround(s_.recordcount / 2.0));
    画面更新サブルーチン();
}

void Game::toggleMode()
{
    if (namePending() || s_.curstage == 0)
        return;
    if (s_.modeflag == 0) {
        s_.modeflag = 1;
        s_.colorstart = colours::red;
        s_.colorgoal = colours::blue;
    } else {
        s_.modeflag = 0;
        s_.colorstart = colours::blue;
        s_.colorgoal = colours::red;
    }
    画面更新サブルーチン();
}

void Game::pressOnMap(QPoint p)
{
    lastMapPoint_ = p;
    s_.pointcolor = view_.pixelAt(p);
    if (s_.playflag != 0 || s_.pointcolor != s_.colorstart)
        return;
    s_.playflag = 1;
    view_.setStatusBanner(QStringLiteral("ＳＴＡＲＴ"), colours::green);
    view_.setTickInterval(tickMilliseconds);
    s_.laptime = 0;
}

void Game::moveOnMap(QPoint p)
{
    if (s_.playflag == 1)
        p = landingPoint(p);
    lastMapPoint_ = p;
    s_.pointcolor = view_.pixelAt(p);
    if (s_.playflag != 1)
        return;
    view_.setTickInterval(s_.pointcolor == s_.colorrest ? 0 : tickMilliseconds);
    if (s_.pointcolor == s_.colorgoal) {
        stopRun();
        ゲーム結果サブルーチン();
        view_.showRunEnd(RunEnd::StageClear);
    } else if (s_.pointcolor == s_.colorwall) {
        loseRun();
    }
    // Painted after the tests, so the point is judged by its own colour; after a clear or a
    // loss it lands on the freshly loaded picture.
    view_.paintPixel(p, colours::white);
}

void Game::moveOnWindowSurface()
{
    if (s_.playflag != 1)
        return;
    loseRun();
}

void Game::leaveMap()
{
    moveOnWindowSurface();
}

// A run's move ends at the first wall (the world outside the picture reads as wall) or goal
// pixel crossed on the way; a rest area crossed in one jump does not count.
QPoint Game::landingPoint(QPoint to) const
{
    if (!lastMapPoint_)
        return to;
    const auto stop = firstStopOnTheWay(*lastMapPoint_, to, [this](QPoint p) {
        const Colour c = view_.pixelAt(p);
        return c == s_.colorwall || c == s_.colorgoal;
    });
    return stop.value_or(to);
}

void Game::tick()
{
    s_.laptime += 1;
    view_.showLapTime(s_.laptime);
}

void Game::stopRun()
{
    s_.playflag = 0;
    view_.setTickInterval(0);
    view_.setStatusBanner(QString(), colours::black);
}

void Game::loseRun()
{
    stopRun();
    view_.showRunEnd(RunEnd::GameOver);
    s_.laptime = 0;
    画面更新サブルーチン();
}

void Game::ゲーム結果サブルーチン()
{
    s_.modeoffset = static_cast<std::int16_t>(s_.modeflag * stageCount);
    const int slot = s_.currentSlot();
    if (s_.laptime < s_.besttimes[slot]) {
        s_.besttimes[slot] = s_.laptime;
        s_.bestlapcount = 2;
        view_.showNameEntry();
    }
    画面更新サブルーチン();
}

void Game::画面更新サブルーチン()
{
    s_.modeletter = s_.modeflag != 0 ? QStringLiteral("Ｒ") : QStringLiteral("Ｎ");
    s_.modeoffset = static_cast<std::int16_t>(s_.modeflag * stageCount);
    const int slot = s_.currentSlot();
    view_.showScreen({
        .reverse = s_.modeflag != 0,
        .modeletter = s_.modeletter,
        .stage = s_.curstage,
        .laptime = s_.laptime,
        .bestName = s_.bestnames[slot],
        .bestTime = s_.besttimes[slot],
    });
    bannerStep();
}

void Game::bannerStep()
{
    if (s_.bestlapcount <= 0)
        return;
    view_.setStatusBanner(QStringLiteral("ＢＥＳＴ　ＬＡＰ"), colours::blue);
    s_.bestlapcount -= 1;
}

void Game::submitName()
{
    const QString name = view_.nameEntryText();
    if (const auto refusal = refusalFor(name)) {
        view_.showMessage(refusal->message);
        return;
    }
    s_.bestnames[s_.currentSlot()] = name;
    view_.hideNameEntry();
    画面更新サブルーチン();
}

bool Game::listCommand()
{
    if (namePending())
        return false;
    save();
    return true;
}

bool Game::endCommand()
{
    if (namePending())
        return false;
    save();
    return true;
}

} // namespace zam
