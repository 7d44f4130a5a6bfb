// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/memory/gameplayer.h"

#include "logic/datalocation.h"

#include "logic/bestlapfile.h"
#include "tests/windows/modal.h"
#include "widgets/stagemap.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zam::bench {
namespace {

// The stage count is set at build time; it bounds both the pictures copied and the clicks choose()
// allows.
constexpr int stageCount = ZAM_STAGE_COUNT;

// Finds a named descendant of type W or throws, so callers never get a null pointer.
template<typename W>
W *child(const QWidget &window, const QString &name)
{
    W *w = window.findChild<W *>(name);
    if (!w)
        throw PlayFailure(QStringLiteral("the main window has no %1").arg(name));
    return w;
}

} // namespace

GamePlayer::GamePlayer(const QString &stageFolder)
{
    // Every stage picture is copied into a fresh portable data location before the window is made;
    // one missing picture throws.
    if (!programFolder_.isValid())
        throw PlayFailure(QStringLiteral("no temporary folder"));
    const DataLocation data = DataLocation::portable(programFolder_.path());
    QDir().mkpath(data.recordFolder());
    for (int stage = 1; stage <= stageCount; ++stage) {
        const QString from = QStringLiteral("%1/zam-st%2.bmp").arg(stageFolder).arg(stage);
        if (!QFile::copy(from, data.stagePicturePath(stage)))
            throw PlayFailure(QStringLiteral("cannot copy %1").arg(from));
    }
    window_ = std::make_unique<MainWindow>(data);
}

GamePlayer::~GamePlayer() = default;

// Must be called before play(): press() and move() add picture points to origin_, which is taken
// here once the window is exposed.
void GamePlayer::show()
{
    window_->start();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        throw PlayFailure(QStringLiteral("the main window was never exposed"));
    origin_ = pictureOrigin();
}

QSize GamePlayer::windowSize() const
{
    return window_->size();
}

QPoint GamePlayer::pictureOrigin() const
{
    const StageMap *map = child<StageMap>(*window_, QStringLiteral("stagemap"));
    // The picture's top-left pixel lies border pixels inside the map, given here in window
    // coordinates.
    return map->mapTo(window_.get(), QPoint(StageMap::border, StageMap::border));
}

void GamePlayer::play(const PlannedRun &run)
{
    choose(run.stage, run.reverse);
    QString seen;
    // The run is played inside withNextModal, and the window handed to the second lambda is the
    // one the run ends in.
    const auto playIt = [&] {
        press(run.press);
        for (const QPoint p : run.moves)
            move(p);
    };
    withNextModal(playIt, [&seen](QWidget *result) {
        seen = result->objectName();
        // Seen before it is closed, as a player sees it: under X the window is shown at once
        // but drawn only when the server exposes it.
        if (!QTest::qWaitForWindowExposed(result))
            seen += QStringLiteral(" (never exposed)");
        QPushButton *ok = nullptr;
        // The last button whose name ends in okbutton is clicked; if there is none, the window is
        // closed.
        for (QPushButton *button : result->findChildren<QPushButton *>())
            if (button->objectName().endsWith(QStringLiteral("okbutton")))
                ok = button;
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            result->close();
    });
    // A clear must end in Form5 and any other ending in Form6. Anything else, or no window at all,
    // throws with the stage and N or R.
    const QString expected = run.ending == Ending::Clear ? QStringLiteral("Form5") : QStringLiteral("Form6");
    if (seen != expected)
        throw PlayFailure(QStringLiteral("stage %1%2: expected %3 at the end of the run, saw %4")
                              .arg(run.stage).arg(run.reverse ? QStringLiteral("R") : QStringLiteral("N"),
                                                  expected, seen.isEmpty() ? QStringLiteral("nothing") : seen));
    // A name field still visible after the result means a name is asked for, so it is filled in.
    if (child<QLineEdit>(*window_, QStringLiteral("入力欄"))->isVisible())
        enterName();
}

void GamePlayer::choose(int stage, bool reverse)
{
    const QLabel *stageno = child<QLabel>(*window_, QStringLiteral("stageno"));
    // Clicks △R until the stage label shows the number; after stageCount + 1 clicks without it,
    // this throws.
    for (int clicks = 0; stageno->text() != QString::number(stage); ++clicks) {
        if (clicks > stageCount)
            throw PlayFailure(QStringLiteral("△R never reached stage %1").arg(stage));
        QTest::mouseClick(child<QPushButton>(*window_, QStringLiteral("△R")), Qt::LeftButton);
    }
    // A full-width Ｒ in the mode label means reverse; the mode button is clicked once when the
    // shown mode differs from the one asked for.
    const bool shownReverse = child<QLabel>(*window_, QStringLiteral("modeno"))->text() == QStringLiteral("Ｒ");
    if (shownReverse != reverse)
        QTest::mouseClick(child<QPushButton>(*window_, QStringLiteral("modeselectbutton")), Qt::LeftButton);
}

void GamePlayer::enterName()
{
    // Enters the fixed name ABC; a field still visible after OK means the name was not taken.
    child<QLineEdit>(*window_, QStringLiteral("入力欄"))->setText(QStringLiteral("ABC"));
    QTest::mouseClick(child<QPushButton>(*window_, QStringLiteral("入力欄okbutton")), Qt::LeftButton);
    if (child<QLineEdit>(*window_, QStringLiteral("入力欄"))->isVisible())
        throw PlayFailure(QStringLiteral("the name was not taken"));
}

void GamePlayer::press(QPoint picturePoint)
{
    QWindow *handle = window_->windowHandle();
    // Presses and releases at the same point. A status label other than ＳＴＡＲＴ afterwards means no
    // run began, which throws.
    const QPoint at = origin_ + picturePoint;
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    if (child<QLabel>(*window_, QStringLiteral("状態"))->text() != QStringLiteral("ＳＴＡＲＴ"))
        throw PlayFailure(QStringLiteral("pressing on the start did not start a run"));
}

void GamePlayer::move(QPoint picturePoint)
{
    // Moves with no button held, since press() already released it.
    QTest::mouseMove(window_->windowHandle(), origin_ + picturePoint);
}

} // namespace zam::bench
