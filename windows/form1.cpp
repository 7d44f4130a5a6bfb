/*
 * Form1 is the game's main window: it builds a fixed-size surface holding the stage map, labels,
 * buttons and menu bar, and hands each pointer move, timer tick and button press to game_, which
 * holds the rules. The game calls back through the window-side methods to show pictures, times,
 * banners, messages and the end-of-run windows. While a window the game opened waits for the
 * player, afterGameWindows holds back a follow-up step, and gameWindowClosed runs it once the game
 * no longer waits. Commands first ask game_ through acceptsCommands or saveForCommand and do
 * nothing when it refuses.
 */
#include "form1.h"

#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "form6.h"
#include "formkit.h"
#include "gameassets.h"
#include "nameboxvalidator.h"
#include "stagemap.h"
#include "tickclock.h"
#include "windowsurface.h"
#include "zamversion.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

#include <utility>

namespace zam {
namespace {

// The surface is pinned to this size, and the layout's fixed-size constraint then fits the window
// around it and the menu bar.
constexpr QSize clientArea{705, 653};
constexpr Colour windowGrey = 0xC0C0C0;

// Controls stop the pointer from counting as the bare window surface beneath them.
template<typename W>
W *control(W *widget)
{
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // Handing the same pointer back lets each construction in buildControls be wrapped in place.
    return widget;
}

// A plain frame filled with mid grey stands in for a drawn rule; its thickness is whatever `place`
// gives.
QFrame *addLine(QWidget *parent, const QString &name, const QRect &place)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(place);
    setBackground(line, 0x808080);
    // The lines are decoration: the pointer over them is on the window surface.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// The button has no text, and its icon is shown at the picture's own size, so the image is not
// scaled.
QPushButton *addPictureButton(QWidget *parent, const QString &name, const QRect &place,
                              const QPixmap &picture, const QString &toolTip)
{
    QPushButton *button = addButton(parent, name, place, QString(), 9, toolTip);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    return button;
}

} // namespace

// Reads the saved preferences and leaves the rest of Start default-constructed.
Form1::Form1(const DataLocation &location, QWidget *parent)
    : Form1(location, {Preferences::read(), {}}, parent)
{
}

// CustomizeWindowHint with only these hints leaves a title bar with system menu, minimise and
// close, and no maximise button.
Form1::Form1(const DataLocation &location, Start start, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint)
    , data_(location)
    , stages_(StageSet::original(data_))
    , preferences_(std::move(start.preferences))
    , pictures_(stages_)
    , game_(*this, pictures_, stages_, start.savingOff)
{
    if (!start.savingOff.isNull())
        preferences_.keepOutOf(data_.recordFolder());
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ザムロクｖｅｒ") + QString::fromLatin1(version));
    setWindowIcon(assets::gameIcon());
    // The menu is built after the controls; buildMenu also passes the saved ghost setting on to
    // game_.
    buildControls();
    buildMenu();
    // SetFixedSize pins the window to its size hint: the surface's fixed size plus the menu bar,
    // so the player cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Form1::~Form1()
{
    // The map shows the game's own pixels, and the game goes before the map does.
    stagemap->clear();
}

void Form1::buildControls()
{
    // Every control is a child of this surface; its moved signal reaches form1MouseMove only for
    // pointer movement over bare surface, since controls are marked by control() and lines let the
    // pointer through.
    surface_ = new WindowSurface(this);
    surface_->setObjectName(QStringLiteral("surface"));
    surface_->setFixedSize(clientArea);
    surface_->setCursor(assets::surfacePointer());
    setBackground(surface_, windowGrey);
    setCentralWidget(surface_);
    connect(surface_, &WindowSurface::moved, this, &Form1::form1MouseMove);

    QWidget *s = surface_;

    // No size is set here: showPicture gives the map its picture's size. Its signals carry picture
    // coordinates straight to game_'s map handlers.
    stagemap = new StageMap(s);
    stagemap->setObjectName(QStringLiteral("stagemap"));
    stagemap->move(48, 40);
    stagemap->setCursor(assets::mapPointer());
    connect(stagemap, &StageMap::pressed, this, &Form1::stagemapMouseDown);
    connect(stagemap, &StageMap::moved, this, &Form1::stagemapMouseMove);
    connect(stagemap, &StageMap::left, this, &Form1::stagemapMouseLeave);

    // The banner and the name-entry row share one place: the label covers x 8 to 497, the field
    // 496 to 585 and OK 584 to 697, which is where the 689-wide banner ends (8 + 689).
    状態 = control(addLabel(s, QStringLiteral("状態"), {8, 448, 689, 41},
                            {.points = 27.75, .background = colours::black}));
    入力欄label = control(addLabel(s, QStringLiteral("入力欄label"), {8, 448, 489, 41},
                                  {.text = QStringLiteral("あなたの名前を入力してください（半角で３文字まで）"),
                                   .points = 15.75}));
    入力欄 = control(new QLineEdit(s));
    入力欄->setObjectName(QStringLiteral("入力欄"));
    入力欄->setGeometry(496, 448, 89, 41);
    入力欄->setAlignment(Qt::AlignCenter);
    // Three characters at most; the validator adds its own rules on top of the length.
    入力欄->setMaxLength(3);
    入力欄->setValidator(new NameBoxValidator(入力欄));
    入力欄->setFont(gameFont(21.75));
    入力欄->setToolTip(QStringLiteral("半角３文字まで"));
    入力欄->setCursor(assets::buttonPointer());
    入力欄okbutton = control(addButton(s, QStringLiteral("入力欄okbutton"), {584, 448, 113, 41},
                                      QStringLiteral("ＯＫ"), 14.25, QStringLiteral("決定")));
    // Hidden until the game asks for a name through showNameEntry.
    入力欄label->hide();
    入力欄->hide();
    入力欄okbutton->hide();
    connect(入力欄okbutton, &QPushButton::clicked, this, &Form1::入力欄okbuttonClick);

    timetitle = control(addLabel(s, QStringLiteral("timetitle"), {8, 496, 121, 33},
                                 {.text = QStringLiteral("ＴＩＭＥ"), .points = 20.25,
                                  .foreground = 0x00FFFF, .background = 0x800000}));
    time = control(addLabel(s, QStringLiteral("time"), {136, 496, 137, 33},
                            {.points = 21.75, .foreground = 0xFFFFFF, .background = 0x004040,
                             .toolTip = QStringLiteral("ＬＡＰタイム")}));
    bestlaptitile = control(addLabel(s, QStringLiteral("bestlaptitile"), {280, 496, 193, 33},
                                     {.text = QStringLiteral("ＢＥＳＴ　ＴＩＭＥ"), .points = 20.25,
                                      .foreground = 0xC0FFFF, .background = 0xFF0000}));
    bestlapnametitle = control(addLabel(s, QStringLiteral("bestlapnametitle"), {480, 496, 73, 33},
                                        {.points = 24, .foreground = 0x00FFFF, .background = 0x800000,
                                         .toolTip = QStringLiteral("ベストＬＡＰタイム記録保持者")}));
    besttime = control(addLabel(s, QStringLiteral("besttime"), {552, 496, 145, 33},
                                {.points = 21.75, .foreground = 0x000000, .background = 0x00FFFF,
                                 .toolTip = QStringLiteral("記録保持者のベストＬＡＰタイム")}));

    line1 = addLine(s, QStringLiteral("line1"), {8, 535, 689, 3});
    Line2 = addLine(s, QStringLiteral("Line2"), {391, 536, 3, 113});

    const QString stageSelect = QStringLiteral("ＳＴＡＧＥ　ＳＥＬＥＣＴ");
    // Both arrows and the title between them carry the same tooltip text.
    triangleL = control(addPictureButton(s, QStringLiteral("△L"), {8, 544, 33, 33},
                                         assets::leftTriangle(), stageSelect));
    stageselecttitle = control(addLabel(s, QStringLiteral("stageselecttitle"), {48, 544, 297, 33},
                                        {.text = stageSelect, .points = 21.75,
                                         .foreground = 0xFFFFFF, .background = 0x00C000}));
    triangleR = control(addPictureButton(s, QStringLiteral("△R"), {352, 544, 33, 33},
                                         assets::rightTriangle(), stageSelect));
    rankingbutton = control(addButton(s, QStringLiteral("rankingbutton"), {400, 544, 297, 65},
                                      QStringLiteral("ベストラップ一覧"), 27.75,
                                      QStringLiteral("ベストラップ一覧")));
    モード表示 = control(addLabel(s, QStringLiteral("モード表示"), {8, 584, 161, 33},
                                 {.text = QStringLiteral("ノーマル⇔リバース"), .points = 12,
                                  .foreground = 0xFFFFFF, .background = 0x0000FF}));
    stagenotitile = control(addLabel(s, QStringLiteral("stagenotitile"), {176, 584, 209, 33},
                                     {.text = QStringLiteral("ＳＴＡＧＥ"), .points = 24,
                                      .foreground = 0xFFFFFF, .background = 0x404040}));
    modeselectbutton = control(addPictureButton(s, QStringLiteral("modeselectbutton"), {8, 616, 161, 33},
                                                assets::bentArrow(),
                                                QStringLiteral("ノーマル⇔リバース切り替え")));
    modestatus = control(addLabel(s, QStringLiteral("modestatus"), {176, 616, 121, 33},
                                  {.points = 24, .foreground = 0x00FF00, .background = 0x404040}));
    stageno = control(addLabel(s, QStringLiteral("stageno"), {296, 616, 49, 33},
                               {.points = 24, .foreground = 0xFFFFFF, .background = 0x404040}));
    modeno = control(addLabel(s, QStringLiteral("modeno"), {344, 616, 41, 33},
                              {.points = 24, .foreground = 0xFFFFFF, .background = 0x404040}));
    helpbutton = control(addButton(s, QStringLiteral("helpbutton"), {400, 616, 89, 33},
                                   QStringLiteral("画面説明"), 12, QStringLiteral("画面説明")));
    verbutton = control(addButton(s, QStringLiteral("verbutton"), {496, 616, 121, 33},
                                  QStringLiteral("バージョン情報"), 12, QStringLiteral("バージョン情報")));
    endbutton = control(addButton(s, QStringLiteral("endbutton"), {624, 616, 73, 33},
                                  QStringLiteral("終了"), 12, QStringLiteral("終了")));

    connect(triangleR, &QPushButton::clicked, this, &Form1::triangleRClick);
    connect(triangleL, &QPushButton::clicked, this, &Form1::triangleLClick);
    connect(modeselectbutton, &QPushButton::clicked, this, &Form1::modeselectbuttonClick);
    connect(rankingbutton, &QPushButton::clicked, this, &Form1::rankingClick);
    connect(helpbutton, &QPushButton::clicked, this, &Form1::helpClick);
    connect(verbutton, &QPushButton::clicked, this, &Form1::verClick);
    connect(endbutton, &QPushButton::clicked, this, &Form1::endClick);

    // The clock's interval comes from the game through setTickInterval; each tick goes to
    // game_.tick.
    Timer = new TickClock(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    connect(Timer, &TickClock::tick, this, &Form1::timerTick);
}

void Form1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setFont(inGameFace(bar->font()));
    menufile = bar->addMenu(QStringLiteral("ファイル"));
    menufile->setObjectName(QStringLiteral("menufile"));
    menufile->setFont(bar->font()); // a drop-down is a window of its own and keeps the system face
    menuend = menufile->addAction(QStringLiteral("終了"), this, &Form1::endClick);
    menuend->setObjectName(QStringLiteral("menuend"));
    menuranking = bar->addAction(QStringLiteral("ベストラップ一覧"), this, &Form1::rankingClick);
    menuranking->setObjectName(QStringLiteral("menuranking"));
    menuhelp = bar->addAction(QStringLiteral("画面説明"), this, &Form1::helpClick);
    menuhelp->setObjectName(QStringLiteral("menuhelp"));
    menuver = bar->addAction(QStringLiteral("バージョン情報"), this, &Form1::verClick);
    menuver->setObjectName(QStringLiteral("menuver"));

    menughost = bar->addMenu(QStringLiteral("ゴースト"));
    menughost->setObjectName(QStringLiteral("menughost"));
    menughost->setFont(bar->font());
    menughostshow = menughost->addAction(QStringLiteral("ゴースト表示"));
    menughostshow->setObjectName(QStringLiteral("menughostshow"));
    menughostshow->setCheckable(true);
    // The menu tick starts from the saved preference, and the game is told the same state at once,
    // so the two agree before the first stage is shown.
    menughostshow->setChecked(preferences_.ghostShown());
    game_.setGhostShown(menughostshow->isChecked());
    // triggered comes only from the player's choice, not from setChecked, so setting the tick in
    // code never calls menughostshowClick.
    connect(menughostshow, &QAction::triggered, this, &Form1::menughostshowClick);
    menureplay = menughost->addAction(QStringLiteral("ベストラップ再生"), this, &Form1::menureplayClick);
    menureplay->setObjectName(QStringLiteral("menureplay"));
}

void Form1::start()
{
    // Loading may open a message window; the window itself is shown only after such windows have
    // closed.
    game_.load();
    afterGameWindows([this] { show(); });
}

void Form1::afterGameWindows(std::function<void()> step)
{
    // Only one step is held: a second call while the game waits replaces the first.
    if (game_.waitsForPlayer())
        afterGameWindows_ = std::move(step);
    else
        step();
}

// ---- the game's window side ----

void Form1::showPicture(const StagePicture &picture)
{
    stagemap->showPicture(picture);
}

void Form1::pictureChanged(QRect area)
{
    stagemap->pictureChanged(area);
}

void Form1::showGhost(std::optional<QPoint> at)
{
    stagemap->showGhost(at);
}

void Form1::setTickInterval(int milliseconds)
{
    Timer->setInterval(milliseconds);
}

void Form1::setStatusBanner(const QString &text, Colour background)
{
    状態->setText(text);
    setBackground(状態, background);
}

void Form1::showLapTime(LapTime laptime)
{
    time->setText(QString::number(laptime));
}

// Each run-end window is made on first need and kept for later runs; any end other than a stage
// clear gets the game-over window.
void Form1::showRunEnd(RunEnd end)
{
    GameDialog *window = nullptr;
    if (end == RunEnd::StageClear) {
        if (!stageClear_) {
            stageClear_ = new Form5(this);
            // The connection is made once, with the window, so later runs do not connect it again.
            connect(stageClear_, &QDialog::finished, this, &Form1::runEndWindowClosed);
        }
        window = stageClear_;
    } else {
        if (!gameOver_) {
            gameOver_ = new Form6(this);
            connect(gameOver_, &QDialog::finished, this, &Form1::runEndWindowClosed);
        }
        window = gameOver_;
    }
    // Closing the window leads through runEndWindowClosed back to the game.
    window->showModal();
}

void Form1::showScreen(const ScreenContent &content)
{
    // The mode label switches both its text and its colour, red for reverse and green for normal.
    if (content.reverse) {
        setForeground(modestatus, 0xFF0000);
        modestatus->setText(QStringLiteral("ﾘﾊﾞｰｽ"));
    } else {
        setForeground(modestatus, 0x00FF00);
        modestatus->setText(QStringLiteral("ﾉｰﾏﾙ"));
    }
    // Each new screen clears the banner back to black.
    setStatusBanner(QString(), colours::black);
    stageno->setText(QString::number(content.stage));
    modeno->setText(content.modeletter);
    time->setText(QString::number(content.laptime));
    bestlapnametitle->setText(content.bestName);
    besttime->setText(QString::number(content.bestTime));
}

void Form1::showNameEntry()
{
    入力欄->show();
    入力欄label->show();
    入力欄okbutton->show();
    // Ready for typing once the clear window closes.
    入力欄->setFocus();
}

void Form1::hideNameEntry()
{
    入力欄->hide();
    入力欄label->hide();
    入力欄okbutton->hide();
}

void Form1::showMessage(const QString &text)
{
    // At start the window is not shown yet: the message stands on its own.
    message_ = makeGameMessage(isVisible() ? this : nullptr, text);
    // Closing the message reaches messageWindowClosed, which frees it and tells the game.
    connect(message_.get(), &QDialog::finished, this, &Form1::messageWindowClosed);
    openModal(*message_);
}

// ---- handlers ----

void Form1::stagemapMouseDown(QPoint p)
{
    game_.pressOnMap(p);
}

void Form1::stagemapMouseMove(QPoint p)
{
    game_.moveOnMap(p);
}

void Form1::stagemapMouseLeave()
{
    game_.leaveMap();
}

void Form1::form1MouseMove()
{
    game_.moveOnWindowSurface();
}

void Form1::timerTick()
{
    game_.tick();
}

void Form1::triangleRClick()
{
    game_.nextStage();
}

void Form1::triangleLClick()
{
    game_.previousStage();
}

void Form1::modeselectbuttonClick()
{
    game_.toggleMode();
}

void Form1::入力欄okbuttonClick()
{
    // A refusal is the game's to show.
    game_.submitName(入力欄->text());
}

void Form1::helpClick()
{
    if (!game_.acceptsCommands())
        return;
    // The help window is made once, on first use, and shown again after that.
    if (!help_)
        help_ = new Form3(this);
    help_->showModal();
}

void Form1::verClick()
{
    if (!game_.acceptsCommands())
        return;
    if (!version_)
        version_ = new form2(this);
    version_->showModal();
}

// The save may have something to say first (a failure): the question waits for it.
void Form1::endClick()
{
    // A refusal from saveForCommand ends the command here; rankingClick uses the same call as an
    // optional holding the records.
    if (!game_.saveForCommand())
        return;
    afterGameWindows([this] { askToQuit(); });
}

void Form1::askToQuit()
{
    // The question is held in question_ until questionClosed reads its answer.
    question_ = makeYesNoQuestion(this, QStringLiteral("ゲームを終了しますか？"));
    connect(question_.get(), &QDialog::finished, this, &Form1::questionClosed);
    openModal(*question_);
}

void Form1::questionClosed()
{
    // The answer is read before the window is handed to deleteLater.
    const bool quit = answeredYes(*question_);
    // Not deleted inside its own signal.
    question_.release()->deleteLater();
    if (quit)
        close();
}

void Form1::rankingClick()
{
    const auto records = game_.saveForCommand();
    if (!records)
        return;
    // The records are copied into the step by value, so they outlive this call while the step
    // waits for game windows to close.
    afterGameWindows([this, records = *records] { openRanking(records); });
}

void Form1::openRanking(const RecordTable &records)
{
    // A ranking window that already exists is refilled with the new records instead of being made
    // again.
    if (ranking_)
        ranking_->showTable(records);
    else
        ranking_ = new Form4(records, stages_, this);
    ranking_->showModal();
}

void Form1::runEndWindowClosed()
{
    // The game is told first, so that waitsForPlayer already counts this window as closed when
    // gameWindowClosed checks it.
    game_.runEndClosed();
    gameWindowClosed();
}

void Form1::messageWindowClosed()
{
    // Not deleted inside its own signal; the game may open the next message at once.
    message_.release()->deleteLater();
    game_.messageClosed();
    gameWindowClosed();
}

void Form1::gameWindowClosed()
{
    if (!game_.waitsForPlayer() && afterGameWindows_)
        std::exchange(afterGameWindows_, {})();
}

void Form1::menughostshowClick(bool checked)
{
    // Guarded like every other command: the tick goes back.
    if (!game_.acceptsCommands()) {
        // setChecked does not emit triggered, so undoing the tick does not call this handler
        // again.
        menughostshow->setChecked(!checked);
        return;
    }
    preferences_.setGhostShown(checked);
    game_.setGhostShown(checked);
}

void Form1::menureplayClick()
{
    // The game itself decides whether a replay is allowed now.
    game_.replayCommand();
}

} // namespace zam
