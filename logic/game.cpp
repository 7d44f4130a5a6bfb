// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/game.h"

#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/messagedetails.h"
#include "logic/namerules.h"
#include "logic/pointerpath.h"
#include "logic/stagecheck.h"
#include "logic/storage/saveleftovers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>

#include <array>
#include <cmath>
#include <iterator>
#include <utility>

namespace zam {
namespace {
constexpr int tickMilliseconds = 10;

template<typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
} // namespace

Game::Game(GameView &view, StagePictureSource &pictures, StageSet stages, QString savingOff)
    : view_(view)
    , pictures_(pictures)
    , stages_(stages)
    , data_(stages_.location())
    , ghostStore_(stages_)
    , savingOff_(std::move(savingOff))
{
}

Game::Game(GameView &view, StagePictureSource &pictures, const DataLocation &data, QString savingOff)
    : Game(view, pictures, StageSet::builtIn(data), std::move(savingOff))
{
}

void Game::load()
{
    gameStart();
    if (savingOff_.isNull())
        removeSaveLeftovers({data_.recordFilePath()});
    else
        tell(QCoreApplication::translate("zam::Game", "記録フォルダーを使えません。今回の記録は保存しません。"),
             whereAndWhy(data_.recordFolder(), savingOff_));
    readBestLaps();
    verifyCheckValue();
    readGhosts();
    view_.setTickInterval(0);
    // No screen update at start: the map shows the title, the labels stay blank.
    showStagePicture();
}

void Game::gameStart()
{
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
    s_.records = std::move(read.table);
    if (read.state == BestLapRead::State::Unreadable) {
        // Not a sign of cheating: the records may all be there. Play on a fresh table and
        // leave the file alone; the next start tries again.
        unreadableFile_ = read.reason;
        tell(QCoreApplication::translate("zam::Game", "記録ファイルが読み込めません。今回の記録は保存しません。"), whereAndWhy(path, read.reason));
    }
}

void Game::verifyCheckValue()
{
    // A file that could not be read whole is treated like an edited one.
    if (!fileDamaged_ && checkValue(s_.records) == s_.records.besttimes[checkValueSlot])
        return;
    tell(QCoreApplication::translate("zam::Game", "不正行為発覚！！！データを書き替えます。"));
    // The whole file, as the check covers it: a set's unused slots go back to no record too.
    for (int slot = 1; slot <= recordSlots; ++slot)
        s_.records.besttimes[slot] = noRecord;
}

void Game::makeCheckValue()
{
    s_.records.besttimes[checkValueSlot] = checkValue(s_.records);
}

bool Game::save()
{
    makeCheckValue();
    const QString path = data_.recordFilePath();
    SaveOutcome saved{!savingOff_.isNull() ? savingOff_ : QCoreApplication::translate("zam::Game", "読み込めなかったファイルの上には保存しません")};
    if (savingOff_.isNull() && unreadableFile_.isNull()) {
        // Ghosts go first: a ghost only shows beside the very record it belongs to, so one that
        // reaches the disk before its record is harmless, while a record whose ghost never made
        // it (the game killed in between) would lose its ghost for good.
        const auto ghostFailure = writeGhosts();
        saved = saveBestLapFile(path, s_.records);
        // Old ghosts go only once the records that replace theirs are on the disk. A ghost that
        // could not be written is news only beside records that were: otherwise the records'
        // own message says it all.
        if (saved) {
            removeStaleGhosts();
            if (ghostFailure)
                tellGhostFailure(*ghostFailure);
        }
    }
    if (saved)
        return true;
    tell(QCoreApplication::translate("zam::Game", "データを保存できませんでした。"), whereAndWhy(path, saved.failure));
    return false;
}

void Game::nextStage()
{
    if (!acceptsCommands() || waitsForPlayer())
        return;
    hideLapDifference();
    s_.curstage = static_cast<std::int16_t>(stages_.stageAfter(s_.curstage));
    updateScreen();
}

void Game::previousStage()
{
    if (!acceptsCommands() || waitsForPlayer())
        return;
    hideLapDifference();
    s_.curstage = static_cast<std::int16_t>(stages_.stageBefore(s_.curstage));
    updateScreen();
}

void Game::toggleMode()
{
    if (!acceptsCommands() || waitsForPlayer() || s_.curstage == 0)
        return;
    hideLapDifference();
    setMode(s_.mode == Mode::Normal ? Mode::Reverse : Mode::Normal);
    updateScreen();
}

void Game::goTo(int stage, Mode mode)
{
    if (!acceptsCommands() || waitsForPlayer() || s_.running || stage < 1 || stage > stages_.stageCount())
        return;
    hideLapDifference();
    s_.curstage = static_cast<std::int16_t>(stage);
    setMode(mode);
    updateScreen();
}

void Game::setMode(Mode mode)
{
    s_.mode = mode;
    s_.colorstart = mode == Mode::Reverse ? colours::red : colours::blue;
    s_.colorgoal = mode == Mode::Reverse ? colours::blue : colours::red;
}

void Game::pressOnMap(QPoint p)
{
    if (waitsForPlayer())
        return;
    hideLapDifference();
    // A press during a replay only stops it; one after its end is the player's own.
    if (replay_) {
        const bool over = replay_->over;
        stopReplay();
        if (!over)
            return;
    }
    lastMapPoint_ = p;
    s_.pointcolor = picture_.at(p);
    if (s_.running || stageRefused_ || s_.pointcolor != s_.colorstart)
        return;
    s_.running = true;
    runStarted_ = QDateTime::currentDateTimeUtc();
    view_.setStatusBanner(QCoreApplication::translate("zam::Game", "ＳＴＡＲＴ"), colours::green);
    view_.setTickInterval(tickMilliseconds);
    s_.laptime = 0;
    path_.start(p);
    const int slot = s_.currentSlot();
    racedSlot_ = ghostShown_ && ghostOnThisPicture(slot) ? slot : 0;
    if (racedSlot_ != 0)
        view_.showGhost(ghosts_[racedSlot_]->positionAt(0));
}

void Game::moveOnMap(QPoint p)
{
    if (waitsForPlayer())
        return;
    const std::optional<QPoint> from = lastMapPoint_;
    if (s_.running)
        p = landingPoint(p);
    lastMapPoint_ = p;
    s_.pointcolor = picture_.at(p);
    if (!s_.running)
        return;
    path_.moved(s_.laptime, p);
    view_.setTickInterval(s_.pointcolor == s_.colorrest ? 0 : tickMilliseconds);
    // Painted after the tests, so the point is judged by its own colour; after a clear or a
    // loss it lands on the freshly loaded picture, once the window is closed.
    if (s_.pointcolor == s_.colorgoal) {
        const RunEnding ending = runEnding(RunEnding::How::Clear, p);
        stopRun();
        settleLap();
        then(ShowRunEnd{RunEnd::StageClear});
        then(TrailPoint{p});
        report(ending);
    } else if (s_.pointcolor == s_.colorwall) {
        // Beyond the picture is wall too: that run left the picture where it was last seen on it.
        const RunEnding ending = picture_.contains(p) ? runEnding(RunEnding::How::Wall, p)
                                                      : runEnding(RunEnding::How::Outside, from);
        loseRun(p);
        report(ending);
    } else {
        paintTrailPoint(p);
    }
}

void Game::paintTrailPoint(QPoint p)
{
    if (!picture_.contains(p))
        return;
    picture_.paint(p, colours::white);
    view_.pictureChanged(QRect(p, QSize(1, 1)));
}

void Game::moveOnWindowSurface()
{
    if (!s_.running || waitsForPlayer())
        return;
    const RunEnding ending = runEnding(RunEnding::How::Outside, lastMapPoint_);
    loseRun(std::nullopt);
    report(ending);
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
        const Colour c = picture_.at(p);
        return c == s_.colorwall || c == s_.colorgoal;
    });
    return stop.value_or(to);
}

void Game::tick()
{
    if (replay_) {
        if (replay_->over)
            return;
        const Ghost &ghost = *ghosts_[replay_->slot];
        replay_->tick += 1;
        view_.showLapTime(replay_->tick);
        // The record run reached the goal while its clock showed the lap: so does the replay.
        if (replay_->tick >= ghost.lap) {
            replay_->over = true;
            view_.setTickInterval(0);
            view_.showGhost(ghost.goal());
        } else {
            view_.showGhost(ghost.positionAt(replay_->tick));
        }
        return;
    }
    s_.laptime += 1;
    view_.showLapTime(s_.laptime);
    if (racedSlot_ != 0)
        view_.showGhost(ghosts_[racedSlot_]->positionAt(s_.laptime));
}

void Game::stopRun()
{
    s_.running = false;
    view_.setTickInterval(0);
    view_.setStatusBanner(QString(), colours::black);
    hideGhost();
}

void Game::setLapDifferenceShown(bool shown)
{
    lapDifferenceShown_ = shown;
    if (!shown)
        hideLapDifference();
}

void Game::hideLapDifference()
{
    if (!lapDifference_)
        return;
    lapDifference_.reset();
    view_.showLapDifference(std::nullopt);
}

void Game::hideGhost()
{
    if (racedSlot_ == 0 && !replay_)
        return;
    racedSlot_ = 0;
    view_.showGhost(std::nullopt);
}

// The game-over window shows over the trail and the lap; both go once it is closed.
void Game::loseRun(std::optional<QPoint> endingMove)
{
    stopRun();
    then(ShowRunEnd{RunEnd::GameOver});
    then(LapReset{});
    if (endingMove)
        then(TrailPoint{*endingMove});
}

// Taken before the run's end changes the lap, reported once the windows it opens are queued:
// whatever the log has to say comes after them.
RunEnding Game::runEnding(RunEnding::How how, std::optional<QPoint> at) const
{
    if (at && !picture_.contains(*at))
        at.reset();
    RunEnding ending{s_.curstage, s_.mode, runStarted_, how, s_.laptime, at, {}};
    if (how == RunEnding::How::Clear && !path_.tooLong())
        ending.path = path_.points();
    return ending;
}

void Game::report(const RunEnding &ending)
{
    if (runLog_ && ending.stage != 0)
        runLog_->runEnded(ending);
}

void Game::then(Step step)
{
    waiting_.push_back(std::move(step));
    runWaitingSteps();
}

void Game::runWaitingSteps()
{
    while (onScreen_ == OnScreen::Nothing && !waiting_.empty()) {
        Step step = std::move(waiting_.front());
        waiting_.pop_front();
        // What a step leads to (a screen update's message, say) comes before what already waits.
        std::deque<Step> later = std::exchange(waiting_, {});
        run(std::move(step));
        waiting_.insert(waiting_.end(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
    }
}

void Game::run(Step step)
{
    // A view may close a window before it returns: nothing of a step comes after its window.
    std::visit(Overloaded{
                   [this](const ShowMessage &message) {
                       onScreen_ = OnScreen::Message;
                       view_.showMessage(message.text, message.details);
                   },
                   [this](const ShowRunEnd &runEnd) {
                       onScreen_ = OnScreen::RunEnd;
                       view_.showRunEnd(runEnd.end);
                   },
                   [this](BannerStep) { bannerStep(); },
                   [this](LapReset) {
                       s_.laptime = 0;
                       updateScreen();
                   },
                   [this](const TrailPoint &point) { paintTrailPoint(point.at); },
               },
               step);
}

void Game::messageClosed()
{
    if (onScreen_ != OnScreen::Message)
        return;
    onScreen_ = OnScreen::Nothing;
    runWaitingSteps();
}

void Game::runEndClosed()
{
    if (onScreen_ != OnScreen::RunEnd)
        return;
    onScreen_ = OnScreen::Nothing;
    runWaitingSteps();
}

void Game::settleLap()
{
    const int slot = s_.currentSlot();
    const LapTime bestBefore = s_.records.besttimes[slot];
    if (lapDifferenceShown_ && bestBefore != noRecord) {
        lapDifference_ = s_.laptime - bestBefore;
        view_.showLapDifference(lapDifference_);
    }
    if (s_.laptime < s_.records.besttimes[slot]) {
        s_.records.besttimes[slot] = s_.laptime;
        // The run that took the record becomes its ghost.
        if (path_.tooLong() || path_.points().empty())
            ghosts_[slot].reset();
        else
            ghosts_[slot] = Ghost{s_.laptime, {}, path_.points(), pictureDigest_};
        s_.bestlapcount = 2;
        nameAwaitedSlot_ = slot;
        view_.showNameEntry();
    }
    updateScreen();
}

void Game::updateScreen()
{
    stopReplay();
    const int slot = s_.currentSlot();
    view_.showScreen({
        .reverse = s_.mode == Mode::Reverse,
        .modeletter = modeLetterOf(s_.mode),
        .stage = s_.curstage,
        .laptime = s_.laptime,
        .bestName = s_.records.bestnames[slot],
        .bestTime = s_.records.besttimes[slot],
    });
    showStagePicture();
    then(BannerStep{});
}

// Read afresh each time, so the trail is gone and an edited picture shows. The title is the
// game's own; every stage picture may be the player's and is checked before it is played.
void Game::showStagePicture()
{
    stageRefused_ = false;
    auto loaded = pictures_.load(s_.curstage);
    if (const auto *refusal = std::get_if<StagePictureRefusal>(&loaded)) {
        const QString details = whereAndWhy(refusal->where, refusal->reason);
        showTitleInstead();
        tell(QCoreApplication::translate("zam::Game", "ステージの絵が読み込めません。"), details);
        return;
    }
    StagePicture &picture = std::get<StagePicture>(loaded);
    if (s_.curstage == 0) {
        showLoaded(std::move(picture));
        return;
    }
    const quint64 digest = zam::pictureDigest(picture);
    if (!lastChecked_ || lastChecked_->digest != digest)
        lastChecked_ = CheckedPicture{digest, checkStage(picture)};
    // A copy: a message told below may lead, through the view, to another picture checked.
    const StageCheck check = lastChecked_->check;
    const QString firstLine = QCoreApplication::translate("zam::Game", "ステージ%1：%2").arg(s_.curstage).arg(check.message());
    if (!check.playable()) {
        showTitleInstead();
        tell(firstLine, check.details());
        return;
    }
    showLoaded(std::move(picture));
    pictureDigest_ = digest;
    if (!check.findings.empty() && firstWarningOf(picture_))
        tell(firstLine, check.details());
}

void Game::showTitleInstead()
{
    stageRefused_ = s_.curstage != 0;
    auto title = pictures_.load(0);
    showLoaded(std::holds_alternative<StagePicture>(title) ? std::get<StagePicture>(std::move(title)) : StagePicture());
}

// Back on the picture of the run just ended, only the trail differs from the fresh copy: only
// the tiles it crossed are taken over and drawn again, so the window the run's end opens does
// not wait on a whole map. Another stage, or this one redrawn since, is shown whole.
void Game::showLoaded(StagePicture fresh)
{
    const qsizetype quarter = static_cast<qsizetype>(fresh.width()) * fresh.height() / 4;
    if (!picture_.rect().isEmpty()) {
        if (const auto changed = picture_.changedAreas(fresh, quarter)) {
            for (const QRect &area : *changed) {
                picture_.copyArea(fresh, area);
                view_.pictureChanged(area);
            }
            return;
        }
    }
    picture_ = std::move(fresh);
    view_.showPicture(picture_);
}

// A picture comes back after every run: its warnings are told once a game, not at each return.
bool Game::firstWarningOf(const StagePicture &picture)
{
    QCryptographicHash content(QCryptographicHash::Sha256);
    const std::array<int, 2> size{picture.width(), picture.height()};
    content.addData(QByteArrayView(reinterpret_cast<const char *>(size.data()), sizeof size));
    content.addData(QByteArrayView(reinterpret_cast<const char *>(picture.qtRgb32()),
                                   static_cast<qsizetype>(sizeof(std::uint32_t)) * picture.width() * picture.height()));
    return warnedPictures_.insert(content.result()).second;
}

void Game::bannerStep()
{
    if (s_.bestlapcount <= 0)
        return;
    view_.setStatusBanner(QCoreApplication::translate("zam::Game", "ＢＥＳＴ　ＬＡＰ"), colours::blue);
    s_.bestlapcount -= 1;
    // 2 to 1: the name is pending from now on; 1 to 0: it was entered.
    view_.showGuard(!acceptsCommands());
}

std::optional<NameRefusal> Game::submitName(const QString &typed)
{
    if (waitsForPlayer())
        return std::nullopt;
    if (auto refusal = refusalFor(typed)) {
        tell(refusal->message);
        return refusal;
    }
    const int slot = nameAwaitedSlot_ != 0 ? nameAwaitedSlot_ : s_.currentSlot();
    s_.records.bestnames[slot] = typed;
    nameAwaitedSlot_ = 0;
    view_.hideNameEntry();
    updateScreen();
    return std::nullopt;
}

std::optional<RecordTable> Game::saveForCommand()
{
    if (!acceptsCommands() || waitsForPlayer())
        return std::nullopt;
    stopReplay();
    save();
    // What the file holds now, read as the ranking reads it: without the check.
    return readBestLapFile(data_.recordFilePath()).table;
}

const Ghost *Game::ghostOf(int slot) const
{
    if (!stages_.holdsSlot(slot) || !ghosts_[slot])
        return nullptr;
    // A ghost belongs to its lap: a reset, edited or beaten table leaves it behind.
    return ghosts_[slot]->lap == s_.records.besttimes[slot] ? &*ghosts_[slot] : nullptr;
}

// A ghost is raced and replayed only on the picture it was run on: a picture painted over since
// would show it running through walls. One saved before ghosts kept their picture is trusted.
const Ghost *Game::ghostOnThisPicture(int slot) const
{
    const Ghost *ghost = ghostOf(slot);
    if (!ghost || stageRefused_ || (ghost->picture != 0 && ghost->picture != pictureDigest_))
        return nullptr;
    return ghost;
}

void Game::replayCommand()
{
    if (!acceptsCommands() || waitsForPlayer())
        return;
    // Stops a replay under way; one played to its end is played again.
    if (replay_) {
        const bool over = replay_->over;
        stopReplay();
        if (!over)
            return;
    }
    if (s_.running)
        return;
    const int slot = s_.currentSlot();
    const Ghost *ghost = ghostOnThisPicture(slot);
    if (s_.curstage == 0 || !ghost) {
        tell(QCoreApplication::translate("zam::Game", "このベストラップのゴーストはありません。"));
        return;
    }
    hideLapDifference();
    replay_ = Replay{slot, 0};
    view_.showLapTime(0);
    view_.showGhost(ghost->positionAt(0));
    view_.setTickInterval(tickMilliseconds);
}

void Game::stopReplay()
{
    if (!replay_)
        return;
    replay_.reset();
    view_.setTickInterval(0);
    view_.showGhost(std::nullopt);
    // The time label goes back to the last run's figure.
    view_.showLapTime(s_.laptime);
}

// Ghosts are read once at start; one that is damaged, or whose lap and holder are no longer the
// slot's, is simply not there.
void Game::readGhosts()
{
    const auto folder = savingOff_.isNull() ? GhostStore::Folder::Ours : GhostStore::Folder::Shared;
    ghosts_ = ghostStore_.readAll(folder, [this](int slot, const Ghost &ghost) {
        return ghost.lap == s_.records.besttimes[slot] && ghost.holder == s_.records.bestnames[slot];
    });
}

// The ghosts that still belong to their slots' laps: all the disk is to keep.
KeptGhosts Game::keptGhosts() const
{
    KeptGhosts kept{};
    for (int slot = 1; slot <= recordSlots; ++slot)
        kept[slot] = ghostOf(slot);
    return kept;
}

// Each under the holder it now has. Gives back the first ghost that could not be written.
std::optional<GhostWriteFailure> Game::writeGhosts()
{
    for (int slot = 1; slot <= recordSlots; ++slot)
        if (ghostOf(slot))
            ghosts_[slot]->holder = s_.records.bestnames[slot];
    return ghostStore_.writeChanged(keptGhosts());
}

// A lost ghost is no lost record: the player hears of each ghost once, and later saves try again.
void Game::tellGhostFailure(const GhostWriteFailure &failure)
{
    if (ghostFailureTold_[failure.slot] == failure.lap)
        return;
    ghostFailureTold_[failure.slot] = failure.lap;
    tell(QCoreApplication::translate("zam::Game", "ゴーストを保存できませんでした。"), whereAndWhy(failure.path, failure.reason));
}

// A ghost file that no longer belongs to its slot's lap goes.
void Game::removeStaleGhosts()
{
    ghostStore_.removeStale(keptGhosts());
}

} // namespace zam
