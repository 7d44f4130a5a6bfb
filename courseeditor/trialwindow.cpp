// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/trialwindow.h"

#include "assets/gameassets.h"
#include "logic/laptext.h"
#include "widgets/formkit.h"
#include "widgets/stagemap.h"
#include "play/tickclock.h"
#include "play/windowsurface.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

namespace zam {
namespace {

constexpr QSize clientArea{620, 549};
constexpr Colour windowGrey = 0xC0C0C0;
// Whoever runs a trial is the course's author; the trial's records are thrown away with it.
const QString authorName = QStringLiteral("作者");

// A folder for the trial's records that nothing else uses; without one, nothing is saved anyway.
QString recordFolderIn(const QTemporaryDir &dir)
{
    return dir.isValid() ? dir.filePath(QStringLiteral("records")) : QString();
}

// The ticks behind a time shown in seconds, for its tooltip.
QString ticksText(LapTime lap)
{
    return QStringLiteral("%1ティック（1ティック＝0.01秒）").arg(lap);
}

template<typename W>
W *control(W *widget)
{
    widget->setAttribute(Qt::WA_NoMousePropagation);
    return widget;
}

} // namespace

TrialWindow::TrialWindow(const StagePicture &picture, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , data_(DataLocation::pack(records_.path(), recordFolderIn(records_)))
    , stages_(*StageSet::of(1, data_))
    , pictures_(picture)
    , game_(*this, pictures_, stages_, QString())
{
    setObjectName(QStringLiteral("trialrun"));
    setWindowTitle(QStringLiteral("試走"));
    setWindowIcon(assets::gameIcon());
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    game_.load();
    // Straight to the stage: there is only the one.
    game_.nextStage();
}

TrialWindow::~TrialWindow()
{
    // The map shows the game's own pixels, and the game goes before the map does.
    stagemap->clear();
}

void TrialWindow::buildControls()
{
    auto *surface = new WindowSurface(this);
    surface->setObjectName(QStringLiteral("surface"));
    surface->setFixedSize(clientArea);
    surface->setCursor(assets::surfacePointer());
    setBackground(surface, windowGrey);
    setFixedSize(clientArea);
    connect(surface, &WindowSurface::moved, this, &TrialWindow::surfaceMouseMove);

    stagemap = new StageMap(surface);
    stagemap->setObjectName(QStringLiteral("stagemap"));
    stagemap->move(8, 8);
    stagemap->setCursor(assets::mapPointer());
    connect(stagemap, &StageMap::pressed, this, &TrialWindow::stagemapMouseDown);
    connect(stagemap, &StageMap::moved, this, &TrialWindow::stagemapMouseMove);
    connect(stagemap, &StageMap::left, this, &TrialWindow::stagemapMouseLeave);

    statusBanner = control(addLabel(surface, QStringLiteral("状態"), {8, 420, 604, 41},
                                    {.points = 27.75, .background = colours::black}));
    control(addLabel(surface, QStringLiteral("timetitle"), {8, 468, 121, 33},
                     {.text = QStringLiteral("ＴＩＭＥ"), .points = 20.25, .foreground = 0x00FFFF,
                      .background = 0x800000}));
    time = control(addLabel(surface, QStringLiteral("time"), {136, 468, 137, 33},
                            {.points = 21.75, .foreground = 0xFFFFFF, .background = 0x004040,
                             .toolTip = QStringLiteral("ＬＡＰタイム")}));
    control(addLabel(surface, QStringLiteral("bestlaptitile"), {280, 468, 193, 33},
                     {.text = QStringLiteral("ＢＥＳＴ　ＴＩＭＥ"), .points = 20.25, .foreground = 0xC0FFFF,
                      .background = 0xFF0000}));
    besttime = control(addLabel(surface, QStringLiteral("besttime"), {480, 468, 132, 33},
                                {.points = 21.75, .foreground = 0x000000, .background = 0x00FFFF,
                                 .toolTip = QStringLiteral("この試走のベストＬＡＰタイム")}));

    modeselectbutton = control(addButton(surface, QStringLiteral("modeselectbutton"), {8, 508, 161, 33},
                                         QString(), 9, QStringLiteral("ノーマル⇔リバース切り替え")));
    modeselectbutton->setIcon(assets::bentArrow());
    modeselectbutton->setIconSize(assets::bentArrow().size());
    connect(modeselectbutton, &QPushButton::clicked, this, &TrialWindow::modeselectbuttonClick);
    modestatus = control(addLabel(surface, QStringLiteral("modestatus"), {176, 508, 121, 33},
                                  {.points = 24, .foreground = 0x00FF00, .background = 0x404040}));
    result = control(addLabel(surface, QStringLiteral("trialresult"), {304, 508, 220, 33},
                              {.points = 15.75, .foreground = 0xFFFFFF, .background = 0x404040}));
    // Back to the editor, the author's times kept; a run still going is dropped, as Escape does.
    closeButton = control(addButton(surface, QStringLiteral("closeTrial"), {532, 508, 80, 33}, QStringLiteral("閉じる"),
                                    12, QStringLiteral("試走を閉じて、コースの編集に戻る（Esc）")));
    connect(closeButton, &QPushButton::clicked, this, &TrialWindow::closeButtonClick);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TrialWindow::closeButtonClick);

    Timer = new TickClock(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    connect(Timer, &TickClock::tick, this, &TrialWindow::timerTick);
}

// ---- the game's window side ----

void TrialWindow::showPicture(const StagePicture &picture)
{
    stagemap->showPicture(picture);
}

void TrialWindow::pictureChanged(QRect area)
{
    stagemap->pictureChanged(area);
}

void TrialWindow::showGhost(std::optional<QPoint> at)
{
    stagemap->showGhost(at);
}

void TrialWindow::setTickInterval(int milliseconds)
{
    Timer->setInterval(milliseconds);
}

void TrialWindow::setStatusBanner(const QString &text, Colour background)
{
    statusBanner->setText(text);
    setBackground(statusBanner, background);
}

void TrialWindow::showLapTime(LapTime laptime)
{
    time->setText(secondsText(laptime));
    time->setToolTip(QStringLiteral("ＬＡＰタイム　%1").arg(ticksText(laptime)));
}

// No window to close between runs: the author tries again at once. The lap stays on screen.
void TrialWindow::showRunEnd(RunEnd end)
{
    if (end == RunEnd::StageClear) {
        const LapTime lap = game_.state().laptime;
        result->setText(QStringLiteral("ゴール！　タイム %1").arg(secondsText(lap)));
        result->setToolTip(ticksText(lap));
        Q_EMIT lapFinished(game_.state().mode, lap);
    } else {
        result->setText(QStringLiteral("ゲームオーバー"));
        result->setToolTip(QString());
    }
    game_.runEndClosed();
}

void TrialWindow::showScreen(const ScreenContent &content)
{
    if (content.reverse) {
        setForeground(modestatus, 0xFF0000);
        modestatus->setText(QStringLiteral("ﾘﾊﾞｰｽ"));
    } else {
        setForeground(modestatus, 0x00FF00);
        modestatus->setText(QStringLiteral("ﾉｰﾏﾙ"));
    }
    setStatusBanner(QString(), colours::black);
    showLapTime(content.laptime);
    const bool best = content.bestTime != noRecord;
    besttime->setText(best ? secondsText(content.bestTime) : QString());
    besttime->setToolTip(QStringLiteral("この試走のベストＬＡＰタイム") + (best ? QStringLiteral("　") + ticksText(content.bestTime) : QString()));
}

// The author's best lap of the trial is its record, and its ghost races the next run. The name
// is given at once, after the game has finished with the lap.
void TrialWindow::showNameEntry()
{
    QMetaObject::invokeMethod(this, [this] { game_.submitName(authorName); }, Qt::QueuedConnection);
}

// The trial has no name entry to hide: the name was given without one.
void TrialWindow::hideNameEntry()
{
}

void TrialWindow::showMessage(const QString &text, const QString &details)
{
    message_ = makeGameMessage(this, text, details);
    connect(message_.get(), &QDialog::finished, this, &TrialWindow::messageWindowClosed);
    openModal(*message_);
}

// ---- handlers ----

void TrialWindow::stagemapMouseDown(QPoint p)
{
    game_.pressOnMap(p);
}

void TrialWindow::stagemapMouseMove(QPoint p)
{
    game_.moveOnMap(p);
}

void TrialWindow::stagemapMouseLeave()
{
    game_.leaveMap();
}

void TrialWindow::surfaceMouseMove()
{
    game_.moveOnWindowSurface();
}

void TrialWindow::timerTick()
{
    game_.tick();
}

void TrialWindow::modeselectbuttonClick()
{
    result->clear();
    game_.toggleMode();
}

void TrialWindow::closeButtonClick()
{
    close();
}

void TrialWindow::closeEvent(QCloseEvent *event)
{
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

void TrialWindow::messageWindowClosed()
{
    // Not deleted inside its own signal; the game may open the next message at once.
    message_.release()->deleteLater();
    game_.messageClosed();
}

} // namespace zam
