// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/playarea.h"

#include "assets/gameassets.h"
#include "logic/laptext.h"
#include "play/tickclock.h"
#include "widgets/formkit.h"
#include "widgets/nameboxvalidator.h"
#include "widgets/stagemap.h"
#include "windows/gameoverwindow.h"
#include "windows/stageclearwindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace zam {
namespace {

// Grey behind every control and the bare surface, set once in the constructor; build sets no other
// background for the surface.
constexpr Colour windowGrey = 0xC0C0C0;

// Where the controls both layouts have stand, in pixels of the surface.
struct Places {
    // The surface gets this fixed size in build. The map only has its top-left corner placed here,
    // and its size is the StageMap's own.
    QSize surface;
    QPoint map;
    QRect banner, timeTitle, time, bestTitle, bestTime, modeButton, modeStatus;
};

// The whole-game rectangles keep an 8-pixel margin at each side. For example, the best time ends
// at 552 + 145 = 697, which is 705 - 8. Controls only this layout has (the name entry, the
// holder's name, the stage select, the stage and mode numbers) use fixed rectangles in build and
// its helpers, so they fit only this layout.
constexpr Places wholeGamePlaces{{705, 653}, {48, 40}, {8, 448, 689, 41}, {8, 496, 121, 33}, {136, 496, 137, 33},
                                 {280, 496, 193, 33}, {552, 496, 145, 33}, {8, 616, 161, 33}, {176, 616, 121, 33}};
// The one-stage layout keeps the same 8-pixel margins on a smaller surface. Its best time ends at
// 480 + 132 = 612, which is 620 - 8, because no holder's name stands beside it.
constexpr Places oneStagePlaces{{620, 549}, {8, 8}, {8, 420, 604, 41}, {8, 468, 121, 33}, {136, 468, 137, 33},
                                {280, 468, 193, 33}, {480, 468, 132, 33}, {8, 508, 161, 33}, {176, 508, 121, 33}};

// Controls stop the pointer from counting as the bare surface beneath them.
template<typename W>
W *control(W *widget)
{
    // Mouse events the control leaves unhandled then stop at it instead of going on to the parent.
    // The surface's mouseMoveEvent, and so its moved signal, then sees only the pointer over bare
    // surface. The widget is returned so the call can wrap the expression that creates it.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    return widget;
}

// Thin grey separator for the stage select. It is only drawn and takes no input.
void addLine(QWidget *parent, const QString &name, const QRect &place)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(place);
    setBackground(line, 0x808080);
    // The lines are decoration: the pointer over them is on the surface.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A button whose face is only the picture: no text, and the tooltip carries the meaning.
QPushButton *addPictureButton(QWidget *parent, const QString &name, const QRect &place,
                              const QPixmap &picture, const QString &toolTip)
{
    QPushButton *button = addButton(parent, name, place, QString(), 9, toolTip);
    button->setIcon(picture);
    // Sized to the picture so the style does not scale it to its default icon size.
    button->setIconSize(picture.size());
    return button;
}

// The ticks behind a time shown in seconds, for its tooltip.
QString ticksText(LapTime lap)
{
    // The argument is a raw tick count, shown beside the seconds text of the one-stage layout.
    return PlayArea::tr("%1ティック（1ティック＝0.01秒）").arg(lap);
}

} // namespace

// Until build runs, the surface has no controls. Pointer moves over it go to whatever game is set
// at that moment.
PlayArea::PlayArea(QWidget *parent)
    : WindowSurface(parent)
{
    setObjectName(QStringLiteral("surface"));
    setCursor(assets::surfacePointer());
    setBackground(this, windowGrey);
    // game_ is read on every signal, so moves before setGame, or after setGame(nullptr), are
    // dropped.
    connect(this, &WindowSurface::moved, this, [this] {
        if (game_)
            game_->moveOnWindowSurface();
    });
}

PlayArea::~PlayArea()
{
    // The map shows the game's own pixels, and the game may go before the map does.
    if (stagemap)
        stagemap->clear();
}

// The layout chooses the rectangles, and whether the name entry, the holder's name, the stage
// select and the stage and mode numbers exist. The controls a layout lacks stay null, and the
// other methods test those nulls to tell the layouts apart. Controls are created in tab order, and
// lastControl_ ends on the last one so that addControl can append after it.
void PlayArea::build(PlayLayout layout)
{
    layout_ = layout;
    const bool whole = layout == PlayLayout::WholeGame;
    const Places &at = whole ? wholeGamePlaces : oneStagePlaces;
    // Fixed, so the window around cannot stretch the hand-placed rectangles.
    setFixedSize(at.surface);

    stagemap = new StageMap(this);
    stagemap->setObjectName(QStringLiteral("stagemap"));
    stagemap->move(at.map);
    stagemap->setCursor(assets::mapPointer());
    // Map presses, moves and leaves go to the game in map coordinates, and only while a game is
    // set.
    connect(stagemap, &StageMap::pressed, this, [this](QPoint p) {
        if (game_)
            game_->pressOnMap(p);
    });
    connect(stagemap, &StageMap::moved, this, [this](QPoint p) {
        if (game_)
            game_->moveOnMap(p);
    });
    connect(stagemap, &StageMap::left, this, [this] {
        if (game_)
            game_->leaveMap();
    });

    // Black and empty until the game sets a banner.
    statusBanner = control(addLabel(this, QStringLiteral("状態"), at.banner, {.points = 27.75, .background = colours::black}));
    // The name entry covers the banner's own row: prompt 8–497, box 496–585, OK 584–697, against
    // the banner's 8–697. Each of its parts starts hidden.
    if (whole)
        buildNameEntry();

    control(addLabel(this, QStringLiteral("timetitle"), at.timeTitle,
                     {.text = tr("ＴＩＭＥ"), .points = 20.25, .foreground = 0x00FFFF, .background = 0x800000}));
    // Its text comes from showLapTime, in ticks or in seconds depending on the layout.
    time = control(addLabel(this, QStringLiteral("time"), at.time,
                            {.points = 21.75, .foreground = 0xFFFFFF, .background = 0x004040,
                             .tickingNumber = whole, .toolTip = tr("ＬＡＰタイム")}));
    control(addLabel(this, QStringLiteral("bestlaptitile"), at.bestTitle,
                     {.text = tr("ＢＥＳＴ　ＴＩＭＥ"), .points = 20.25, .foreground = 0xC0FFFF, .background = 0xFF0000}));
    // Only the whole game has a holder's name. showScreen tests this pointer to decide how to fill
    // the best time.
    if (whole)
        bestlapnametitle = control(addLabel(this, QStringLiteral("bestlapnametitle"), {480, 496, 73, 33},
                                            {.points = 24, .foreground = 0x00FFFF, .background = 0x800000,
                                             .toolTip = tr("ベストＬＡＰタイム記録保持者")}));
    besttime = control(addLabel(this, QStringLiteral("besttime"), at.bestTime,
                                {.points = 21.75, .foreground = 0x000000, .background = 0x00FFFF,
                                 .toolTip = whole ? tr("記録保持者のベストＬＡＰタイム") : tr("この試走のベストＬＡＰタイム")}));
    if (whole)
        buildStageSelect();

    // The mode button is created in both layouts. Its clicks go to the game.
    modeselectbutton = control(addPictureButton(this, QStringLiteral("modeselectbutton"), at.modeButton,
                                                assets::bentArrow(), tr("ノーマル⇔リバース切り替え")));
    // result exists only in the one-stage layout, so in the whole game only the toggle runs.
    connect(modeselectbutton, &QPushButton::clicked, this, [this] {
        // A new try starts from a blank line, whether or not the game takes the command.
        if (result)
            result->clear();
        if (game_)
            game_->toggleMode();
    });
    // In the whole game the chain goes on to stageno and modeno; in one stage the result line ends
    // it.
    lastControl_ = modestatus = control(addLabel(this, QStringLiteral("modestatus"), at.modeStatus,
                                                 {.points = 24, .foreground = 0x00FF00, .background = 0x404040}));
    if (whole) {
        stageno = control(addLabel(this, QStringLiteral("stageno"), {296, 616, 49, 33},
                                   {.points = 24, .foreground = 0xFFFFFF, .background = 0x404040}));
        lastControl_ = modeno = control(addLabel(this, QStringLiteral("modeno"), {344, 616, 41, 33},
                                                 {.points = 24, .foreground = 0xFFFFFF, .background = 0x404040}));
    } else {
        // The one-stage run-end line. Its presence makes showRunEnd write here instead of opening
        // a window.
        lastControl_ = result = control(addLabel(this, QStringLiteral("trialresult"), {304, 508, 220, 33},
                                                 {.points = 15.75, .foreground = 0xFFFFFF, .background = 0x404040}));
    }

    // The clock starts at interval 0, which means stopped. It runs once the game calls
    // setTickInterval, and each tick goes to the game if one is set.
    Timer = new TickClock(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    connect(Timer, &TickClock::tick, this, [this] {
        if (game_)
            game_->tick();
    });

    // Last among its siblings, the map is the first place Qt looks for the widget under the
    // pointer, and no sibling lies above it to be cut out of its repaints: it overlaps none.
    stagemap->raise();
}

void PlayArea::buildNameEntry()
{
    namePrompt = control(addLabel(this, QStringLiteral("入力欄label"), {8, 448, 489, 41},
                                  {.text = tr("あなたの名前を入力してください（半角で３文字まで）"), .points = 15.75}));
    // The typed text goes to the game unchanged when OK is clicked. The length limit and the
    // validator are all that filter it here.
    nameBox = control(new QLineEdit(this));
    nameBox->setObjectName(QStringLiteral("入力欄"));
    nameBox->setGeometry(496, 448, 89, 41);
    nameBox->setAlignment(Qt::AlignCenter);
    nameBox->setMaxLength(3);
    nameBox->setValidator(new NameBoxValidator(nameBox));
    nameBox->setFont(gameFont(21.75));
    nameBox->setToolTip(tr("半角３文字まで"));
    nameBox->setCursor(assets::buttonPointer());
    nameOkButton = control(addButton(this, QStringLiteral("入力欄okbutton"), {584, 448, 113, 41}, tr("ＯＫ"), 14.25,
                                     tr("決定")));
    // Hidden from the start, and shown only when the game asks for a name through showNameEntry.
    hideNameEntry();
    connect(nameOkButton, &QPushButton::clicked, this, [this] {
        // A refusal is the game's to show.
        if (game_)
            game_->submitName(nameBox->text());
    });
}

void PlayArea::buildStageSelect()
{
    // The horizontal line sits under the time row, and the vertical one splits the stage-select
    // block at x 391 down to the bottom edge.
    addLine(this, QStringLiteral("line1"), {8, 535, 689, 3});
    addLine(this, QStringLiteral("Line2"), {391, 536, 3, 113});

    const QString stageSelect = tr("ＳＴＡＧＥ　ＳＥＬＥＣＴ");
    auto *triangleL = control(addPictureButton(this, QStringLiteral("△L"), {8, 544, 33, 33}, assets::leftTriangle(),
                                               stageSelect));
    control(addLabel(this, QStringLiteral("stageselecttitle"), {48, 544, 297, 33},
                     {.text = stageSelect, .points = 21.75, .foreground = 0xFFFFFF, .background = 0x00C000}));
    auto *triangleR = control(addPictureButton(this, QStringLiteral("△R"), {352, 544, 33, 33}, assets::rightTriangle(),
                                               stageSelect));
    control(addLabel(this, QStringLiteral("モード表示"), {8, 584, 161, 33},
                     {.text = tr("ノーマル⇔リバース"), .points = 12, .foreground = 0xFFFFFF, .background = 0x0000FF}));
    control(addLabel(this, QStringLiteral("stagenotitile"), {176, 584, 209, 33},
                     {.text = tr("ＳＴＡＧＥ"), .points = 24, .foreground = 0xFFFFFF, .background = 0x404040}));
    // Stage changes are the game's to carry out, and it redraws through the GameView calls.
    connect(triangleR, &QPushButton::clicked, this, [this] {
        if (game_)
            game_->nextStage();
    });
    connect(triangleL, &QPushButton::clicked, this, [this] {
        if (game_)
            game_->previousStage();
    });
}

// The map lets go of the old game's pixels before the pointer changes, and only when no game
// follows.
void PlayArea::setGame(Game *game)
{
    if (!game && stagemap)
        stagemap->clear();
    game_ = game;
}

// The widget is reparented onto the surface and marked as a control like the built-in ones. With
// `after` null it joins the end of the tab chain and becomes the new end. For example, two such
// calls in a row put the first widget after the last built-in control and the second after the
// first. With `after` given, the end of the chain stays as it was.
void PlayArea::addControl(QWidget *widget, QWidget *after)
{
    widget->setParent(this);
    control(widget);
    setTabOrder(after ? after : lastControl_, widget);
    if (!after)
        lastControl_ = widget;
    // The map stays last among its siblings (see build).
    stagemap->raise();
}

// Labels the layout lacks are null and are skipped. The mode colour goes back to green, as for
// normal mode, and the banner goes back to black and empty.
void PlayArea::clearLabels()
{
    for (QLabel *label : {time, besttime, bestlapnametitle, stageno, modeno, modestatus, result})
        if (label)
            label->clear();
    setForeground(modestatus, 0x00FF00);
    setStatusBanner(QString(), colours::black);
}

// The whole game shows the raw tick count, so 1234 ticks show as "1234". One stage shows the same
// count through secondsText.
QString PlayArea::lapText(LapTime lap) const
{
    return layout_ == PlayLayout::WholeGame ? QString::number(lap) : secondsText(lap);
}

// ---- the game's window side ----

void PlayArea::showPicture(const StagePicture &picture)
{
    stagemap->showPicture(picture);
}

void PlayArea::pictureChanged(QRect area)
{
    stagemap->pictureChanged(area);
}

void PlayArea::showGhost(std::optional<QPoint> at)
{
    stagemap->showGhost(at);
}

void PlayArea::showLapDifference(std::optional<LapTime> ticks)
{
    stagemap->showLapDifference(ticks);
}

void PlayArea::setTickInterval(int milliseconds)
{
    // The clock does nothing when the interval is unchanged, so the game may repeat this call
    // freely.
    Timer->setInterval(milliseconds);
}

void PlayArea::setStatusBanner(const QString &text, Colour background)
{
    statusBanner->setText(text);
    setBackground(statusBanner, background);
}

// Only one stage shows seconds, so only there does the tooltip add the raw ticks.
void PlayArea::showLapTime(LapTime laptime)
{
    time->setText(lapText(laptime));
    if (layout_ == PlayLayout::OneStage)
        time->setToolTip(tr("ＬＡＰタイム　%1").arg(ticksText(laptime)));
}

// The whole game opens a window at a run's end. One stage tried again and again has none to
// close between runs: the lap stays on screen and the next try may start at once.
void PlayArea::showRunEnd(RunEnd end)
{
    // lapFinished is sent before any line or window appears, and only for a clear.
    const LapTime lap = game_->state().laptime;
    if (end == RunEnd::StageClear)
        Q_EMIT lapFinished(game_->state().mode, lap);
    // With nothing to close, the game is told at once that the run's end is closed.
    // gameWindowClosed is not sent on this path.
    if (result) {
        result->setText(end == RunEnd::StageClear ? tr("ゴール！　タイム %1").arg(secondsText(lap)) : tr("ゲームオーバー"));
        result->setToolTip(end == RunEnd::StageClear ? ticksText(lap) : QString());
        game_->runEndClosed();
        return;
    }
    // Each kind of window is created at its first use and reused at every later run end. Both
    // report their close to runEndWindowClosed.
    GameDialog *window = nullptr;
    if (end == RunEnd::StageClear) {
        if (!stageClear_) {
            // Parented to the top-level window rather than the surface.
            stageClear_ = new StageClearWindow(this->window());
            connect(stageClear_, &QDialog::finished, this, &PlayArea::runEndWindowClosed);
        }
        window = stageClear_;
    } else {
        if (!gameOver_) {
            gameOver_ = new GameOverWindow(this->window());
            connect(gameOver_, &QDialog::finished, this, &PlayArea::runEndWindowClosed);
        }
        window = gameOver_;
    }
    window->showModal();
    stagemap->holdRepaintsFor(*window);
}

// The mode label turns red with the reverse text, or green with the normal text. The banner is
// cleared on every screen.
void PlayArea::showScreen(const ScreenContent &content)
{
    if (content.reverse) {
        setForeground(modestatus, 0xFF0000);
        modestatus->setText(tr("ﾘﾊﾞｰｽ"));
    } else {
        setForeground(modestatus, 0x00FF00);
        modestatus->setText(tr("ﾉｰﾏﾙ"));
    }
    setStatusBanner(QString(), colours::black);
    if (stageno)
        stageno->setText(QString::number(content.stage));
    if (modeno)
        modeno->setText(content.modeletter);
    showLapTime(content.laptime);
    // The whole game shows the holder's name and the best time as a plain number, without the
    // one-stage tooltip.
    if (bestlapnametitle) {
        bestlapnametitle->setText(content.bestName);
        besttime->setText(QString::number(content.bestTime));
        return;
    }
    // Until the first lap there is no best time to show.
    const bool best = content.bestTime != noRecord;
    // One stage shows seconds, with the ticks in the tooltip.
    besttime->setText(best ? lapText(content.bestTime) : QString());
    besttime->setToolTip(best ? tr("この試走のベストＬＡＰタイム　%1").arg(ticksText(content.bestTime))
                              : tr("この試走のベストＬＡＰタイム"));
}

void PlayArea::showNameEntry()
{
    // With no name box (the one-stage layout), the preset holder's name is submitted instead.
    if (!nameBox) {
        // Given at once, after the game has finished with the lap.
        QMetaObject::invokeMethod(this, [this] {
            if (game_)
                game_->submitName(holderName_);
        }, Qt::QueuedConnection);
        return;
    }
    nameBox->show();
    namePrompt->show();
    nameOkButton->show();
    // Ready for typing once the clear window closes.
    nameBox->setFocus();
}

void PlayArea::hideNameEntry()
{
    // The one-stage layout has nothing to hide.
    if (!nameBox)
        return;
    nameBox->hide();
    namePrompt->hide();
    nameOkButton->hide();
}

void PlayArea::showGuard(bool holds)
{
    Q_EMIT guardChanged(holds);
}

// The message is parented to the window only when that window is visible. Otherwise it opens as a
// top-level dialog. It replaces message_, which is empty by then (see messageWindowClosed).
void PlayArea::showMessage(const QString &text, const QString &details)
{
    // Before its window shows, the message stands on its own.
    message_ = makeGameMessage(window()->isVisible() ? window() : nullptr, text, details);
    connect(message_.get(), &QDialog::finished, this, &PlayArea::messageWindowClosed);
    openModal(*message_);
}

// Reached from either run-end window. The game hears of the close first, and only then does the
// window around it.
void PlayArea::runEndWindowClosed()
{
    game_->runEndClosed();
    Q_EMIT gameWindowClosed();
}

void PlayArea::messageWindowClosed()
{
    // Not deleted inside its own signal; the game may open the next message at once.
    message_.release()->deleteLater();
    if (game_)
        game_->messageClosed();
    Q_EMIT gameWindowClosed();
}

} // namespace zam
