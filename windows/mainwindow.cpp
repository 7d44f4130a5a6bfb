// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/mainwindow.h"

#include "assets/gameassets.h"
#include "logic/messagedetails.h"
#include "logic/outsidetext.h"
#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"
#include "courseeditor/courseeditorwindow.h"
#include "widgets/formkit.h"
#include "windows/gameoverwindow.h"
#include "windows/helpwindow.h"
#include "widgets/lapchart/lapchartloader.h"
#include "widgets/nameboxvalidator.h"
#include "windows/packwindow.h"
#include "windows/rankingwindow.h"
#include "windows/stageclearwindow.h"
#include "widgets/stagemap.h"
#include "windows/statswindow.h"
#include "play/tickclock.h"
#include "windows/versionwindow.h"
#include "play/windowsurface.h"
#include "zamversion.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <future>
#include <utility>

namespace zam {
namespace {

constexpr QSize clientArea{705, 653};
constexpr Colour windowGrey = 0xC0C0C0;
// A menu item a path long: longer ones are cut.
constexpr int recentPackLength = 120;

// The pack's title, or its folder's name when it has none; either is text from outside.
QString packTitle(const StagePack &pack)
{
    return pack.info.title.isEmpty() ? fitToShow(QFileInfo(pack.folder).fileName(), packTitleLength) : pack.info.title;
}

// Controls stop the pointer from counting as the bare window surface beneath them.
template<typename W>
W *control(W *widget)
{
    widget->setAttribute(Qt::WA_NoMousePropagation);
    return widget;
}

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

QPushButton *addPictureButton(QWidget *parent, const QString &name, const QRect &place,
                              const QPixmap &picture, const QString &toolTip)
{
    QPushButton *button = addButton(parent, name, place, QString(), 9, toolTip);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    return button;
}

} // namespace

MainWindow::MainWindow(const DataLocation &location, QWidget *parent)
    : MainWindow(location, {Preferences::read(), {}}, parent)
{
}

MainWindow::MainWindow(const DataLocation &location, Start start, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint)
    , builtIn_(location)
    , preferences_(std::move(start.preferences))
    , savingOff_(std::move(start.savingOff))
    , startPack_(start.packFolder.isEmpty() ? preferences_.packFolder() : start.packFolder)
    , play_(std::make_unique<StagePlay>(*this, builtIn_, savingOff_))
    , chartFolders_(LapChartLoader::gameFolders())
{
    // The pictures a start decodes, on the other core while the controls are built.
    play_->readTitleAhead();
    auto iconImages = std::async(std::launch::async | std::launch::deferred, assets::gameIconImages);
    if (!savingOff_.isNull())
        preferences_.keepOutOf(builtIn_.recordFolder());
    setObjectName(QStringLiteral("Form1"));
    showCaption();
    buildControls();
    buildMenu();
    setWindowIcon(assets::gameIconFrom(iconImages.get()));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow()
{
    // The map shows the game's own pixels, and the game goes before the map does.
    stagemap->clear();
}

void MainWindow::buildControls()
{
    surface_ = new WindowSurface(this);
    surface_->setObjectName(QStringLiteral("surface"));
    surface_->setFixedSize(clientArea);
    surface_->setCursor(assets::surfacePointer());
    setBackground(surface_, windowGrey);
    setCentralWidget(surface_);
    connect(surface_, &WindowSurface::moved, this, &MainWindow::form1MouseMove);

    QWidget *s = surface_;

    stagemap = new StageMap(s);
    stagemap->setObjectName(QStringLiteral("stagemap"));
    stagemap->move(48, 40);
    stagemap->setCursor(assets::mapPointer());
    connect(stagemap, &StageMap::pressed, this, &MainWindow::stagemapMouseDown);
    connect(stagemap, &StageMap::moved, this, &MainWindow::stagemapMouseMove);
    connect(stagemap, &StageMap::left, this, &MainWindow::stagemapMouseLeave);

    statusBanner = control(addLabel(s, QStringLiteral("状態"), {8, 448, 689, 41},
                            {.points = 27.75, .background = colours::black}));
    namePrompt = control(addLabel(s, QStringLiteral("入力欄label"), {8, 448, 489, 41},
                                  {.text = QStringLiteral("あなたの名前を入力してください（半角で３文字まで）"),
                                   .points = 15.75}));
    nameBox = control(new QLineEdit(s));
    nameBox->setObjectName(QStringLiteral("入力欄"));
    nameBox->setGeometry(496, 448, 89, 41);
    nameBox->setAlignment(Qt::AlignCenter);
    nameBox->setMaxLength(3);
    nameBox->setValidator(new NameBoxValidator(nameBox));
    nameBox->setFont(gameFont(21.75));
    nameBox->setToolTip(QStringLiteral("半角３文字まで"));
    nameBox->setCursor(assets::buttonPointer());
    nameOkButton = control(addButton(s, QStringLiteral("入力欄okbutton"), {584, 448, 113, 41},
                                      QStringLiteral("ＯＫ"), 14.25, QStringLiteral("決定")));
    namePrompt->hide();
    nameBox->hide();
    nameOkButton->hide();
    connect(nameOkButton, &QPushButton::clicked, this, &MainWindow::nameOkClick);

    timetitle = control(addLabel(s, QStringLiteral("timetitle"), {8, 496, 121, 33},
                                 {.text = QStringLiteral("ＴＩＭＥ"), .points = 20.25,
                                  .foreground = 0x00FFFF, .background = 0x800000}));
    time = control(addLabel(s, QStringLiteral("time"), {136, 496, 137, 33},
                            {.points = 21.75, .foreground = 0xFFFFFF, .background = 0x004040,
                             .tickingNumber = true, .toolTip = QStringLiteral("ＬＡＰタイム")}));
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
    modeCaption = control(addLabel(s, QStringLiteral("モード表示"), {8, 584, 161, 33},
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

    connect(triangleR, &QPushButton::clicked, this, &MainWindow::triangleRClick);
    connect(triangleL, &QPushButton::clicked, this, &MainWindow::triangleLClick);
    connect(modeselectbutton, &QPushButton::clicked, this, &MainWindow::modeselectbuttonClick);
    connect(rankingbutton, &QPushButton::clicked, this, &MainWindow::rankingClick);
    connect(helpbutton, &QPushButton::clicked, this, &MainWindow::helpClick);
    connect(verbutton, &QPushButton::clicked, this, &MainWindow::verClick);
    connect(endbutton, &QPushButton::clicked, this, &MainWindow::endClick);

    Timer = new TickClock(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    connect(Timer, &TickClock::tick, this, &MainWindow::timerTick);

    // Last among its siblings, the map is the first place Qt looks for the widget under the
    // pointer, and no sibling lies above it to be cut out of its repaints: it overlaps none.
    stagemap->raise();
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setFont(inGameFace(bar->font()));
    menufile = bar->addMenu(QStringLiteral("ファイル"));
    menufile->setObjectName(QStringLiteral("menufile"));
    menufile->setFont(bar->font()); // a drop-down is a window of its own and keeps the system face
    menuend = menufile->addAction(QStringLiteral("終了"), this, &MainWindow::endClick);
    menuend->setObjectName(QStringLiteral("menuend"));
    menuranking = bar->addAction(QStringLiteral("ベストラップ一覧"), this, &MainWindow::rankingClick);
    menuranking->setObjectName(QStringLiteral("menuranking"));
    menuhelp = bar->addAction(QStringLiteral("画面説明"), this, &MainWindow::helpClick);
    menuhelp->setObjectName(QStringLiteral("menuhelp"));
    menuver = bar->addAction(QStringLiteral("バージョン情報"), this, &MainWindow::verClick);
    menuver->setObjectName(QStringLiteral("menuver"));

    menughost = bar->addMenu(QStringLiteral("ゴースト"));
    menughost->setObjectName(QStringLiteral("menughost"));
    menughost->setFont(bar->font());
    menughostshow = menughost->addAction(QStringLiteral("ゴースト表示"));
    menughostshow->setObjectName(QStringLiteral("menughostshow"));
    menughostshow->setCheckable(true);
    menughostshow->setChecked(preferences_.ghostShown());
    game().setGhostShown(menughostshow->isChecked());
    connect(menughostshow, &QAction::triggered, this, &MainWindow::menughostshowClick);
    menulapdifference = menughost->addAction(QStringLiteral("タイム差表示"));
    menulapdifference->setObjectName(QStringLiteral("menulapdifference"));
    menulapdifference->setCheckable(true);
    menulapdifference->setChecked(preferences_.lapDifferenceShown());
    game().setLapDifferenceShown(menulapdifference->isChecked());
    connect(menulapdifference, &QAction::triggered, this, &MainWindow::menulapdifferenceClick);
    menureplay = menughost->addAction(QStringLiteral("ベストラップ再生"), this, &MainWindow::menureplayClick);
    menureplay->setObjectName(QStringLiteral("menureplay"));

    menustage = bar->addMenu(QStringLiteral("ステージ"));
    menustage->setObjectName(QStringLiteral("menustage"));
    menustage->setFont(bar->font());
    menustage->setToolTipsVisible(true); // a recent pack's folder
    menuopenpack = menustage->addAction(QStringLiteral("ステージセットを開く…"), this, &MainWindow::openPackClick);
    menuopenpack->setObjectName(QStringLiteral("menuopenpack"));
    menupacklist = menustage->addAction(QStringLiteral("ステージ一覧"), this, &MainWindow::packListClick);
    menupacklist->setObjectName(QStringLiteral("menupacklist"));
    menucourseeditor = menustage->addAction(QStringLiteral("ステージを作る…"), this, &MainWindow::courseEditorClick);
    menucourseeditor->setObjectName(QStringLiteral("menucourseeditor"));
    recentPacksEnd_ = menustage->addSeparator();
    menubuiltinstages = menustage->addAction(QStringLiteral("元のステージ"), this, &MainWindow::builtInStagesClick);
    menubuiltinstages->setObjectName(QStringLiteral("menubuiltinstages"));
    showRecentPacks();

    buildStatsMenu();
}

void MainWindow::buildStatsMenu()
{
    menustats = menuBar()->addMenu(QStringLiteral("成績"));
    menustats->setObjectName(QStringLiteral("menustats"));
    menustats->setFont(menuBar()->font());
    menustatswindow = menustats->addAction(QStringLiteral("このステージの成績"), this, &MainWindow::menustatswindowClick);
    menustatswindow->setObjectName(QStringLiteral("menustatswindow"));
    menuexportcsv = menustats->addAction(QStringLiteral("履歴をCSVに書き出す…"), this, &MainWindow::menuexportcsvClick);
    menuexportcsv->setObjectName(QStringLiteral("menuexportcsv"));
    // Saving off holds for the whole game, whatever set is played: no history is kept at all.
    const bool kept = play_->history() != nullptr;
    menustatswindow->setEnabled(kept);
    menuexportcsv->setEnabled(kept);
}

void MainWindow::enableGuardedItems(bool enabled)
{
    // Saving off holds for the whole game: the 成績 items stay greyed out then.
    const bool kept = play_->history() != nullptr;
    for (QAction *action : {menughostshow, menulapdifference, menureplay, menuopenpack, menupacklist,
                            menucourseeditor, menubuiltinstages})
        action->setEnabled(enabled);
    menustatswindow->setEnabled(enabled && kept);
    menuexportcsv->setEnabled(enabled && kept);
    for (QAction *action : std::as_const(recentPackActions_))
        action->setEnabled(enabled);
}

// A section of their own, each pack by its title, or its folder's name when it has none; the
// whole folder is its tooltip.
void MainWindow::showRecentPacks()
{
    // One of them may be the item chosen now: it goes once its signal is done.
    for (QAction *action : std::exchange(recentPackActions_, {})) {
        menustage->removeAction(action);
        action->deleteLater();
    }
    const QStringList folders = preferences_.recentPacks();
    if (folders.isEmpty())
        return;
    QAction *section = menustage->insertSection(recentPacksEnd_, QStringLiteral("最近開いたステージセット"));
    section->setObjectName(QStringLiteral("menurecentpacks"));
    recentPackActions_ << section;
    for (const QString &folder : folders) {
        // The folders come from the settings file and the titles from the packs: text from outside,
        // made fit to show where it is read.
        const QString title = readPackInfo(folder).info.title;
        QString shown = title.isEmpty() ? fitToShow(QFileInfo(folder).fileName(), packTitleLength) : title;
        // An ampersand in a title is the title's, not a shortcut's mark.
        auto *action = new QAction(shown.replace(u'&', QStringLiteral("&&")), menustage);
        action->setObjectName(QStringLiteral("menurecentpack"));
        action->setToolTip(fitToShow(QDir::toNativeSeparators(folder), recentPackLength));
        action->setEnabled(game().acceptsCommands());
        connect(action, &QAction::triggered, this, [this, folder] { recentPackClick(folder); });
        menustage->insertAction(recentPacksEnd_, action);
        recentPackActions_ << action;
    }
}

void MainWindow::showCaption()
{
    QString caption = QStringLiteral("ザムロクｖｅｒ") + QString::fromLatin1(version);
    if (play_ && play_->pack()) {
        const StagePack &pack = *play_->pack();
        caption += QStringLiteral("　") + packTitle(pack);
    }
    setWindowTitle(caption);
}

void MainWindow::start()
{
    // The pack played last time, or the one the command line names; one that is gone or
    // changed into no pack is told once the window shows, and the built-in stages play.
    std::optional<StagePackRefusal> refused;
    if (!startPack_.isEmpty()) {
        auto opened = openStagePack(startPack_);
        if (auto *pack = std::get_if<StagePack>(&opened)) {
            auto packPlay = std::make_unique<StagePlay>(*this, builtIn_, *pack, savingOff_);
            packPlay->takeTitleFrom(*play_);
            play_ = std::move(packPlay);
            game().setGhostShown(menughostshow->isChecked());
            game().setLapDifferenceShown(menulapdifference->isChecked());
            preferences_.setPackFolder(pack->folder);
            showCaption();
            showRecentPacks();
        } else {
            refused = std::get<StagePackRefusal>(opened);
        }
    }
    game().load();
    afterGameWindows([this, refused] {
        show();
        if (refused)
            tellPackRefusal(*refused);
    });
}

void MainWindow::afterGameWindows(std::function<void()> step)
{
    if (game().waitsForPlayer())
        afterGameWindows_ = std::move(step);
    else
        step();
}

// ---- the game's window side ----

void MainWindow::showPicture(const StagePicture &picture)
{
    stagemap->showPicture(picture);
}

void MainWindow::pictureChanged(QRect area)
{
    stagemap->pictureChanged(area);
}

void MainWindow::showLapDifference(std::optional<LapTime> ticks)
{
    stagemap->showLapDifference(ticks);
}

void MainWindow::showGhost(std::optional<QPoint> at)
{
    stagemap->showGhost(at);
}

void MainWindow::setTickInterval(int milliseconds)
{
    Timer->setInterval(milliseconds);
}

void MainWindow::setStatusBanner(const QString &text, Colour background)
{
    statusBanner->setText(text);
    setBackground(statusBanner, background);
}

void MainWindow::showLapTime(LapTime laptime)
{
    time->setText(QString::number(laptime));
}

void MainWindow::showRunEnd(RunEnd end)
{
    GameDialog *window = nullptr;
    if (end == RunEnd::StageClear) {
        if (!stageClear_) {
            stageClear_ = new StageClearWindow(this);
            connect(stageClear_, &QDialog::finished, this, &MainWindow::runEndWindowClosed);
        }
        window = stageClear_;
    } else {
        if (!gameOver_) {
            gameOver_ = new GameOverWindow(this);
            connect(gameOver_, &QDialog::finished, this, &MainWindow::runEndWindowClosed);
        }
        window = gameOver_;
    }
    window->showModal();
    stagemap->holdRepaintsFor(*window);
}

void MainWindow::showScreen(const ScreenContent &content)
{
    if (content.reverse) {
        setForeground(modestatus, 0xFF0000);
        modestatus->setText(QStringLiteral("ﾘﾊﾞｰｽ"));
    } else {
        setForeground(modestatus, 0x00FF00);
        modestatus->setText(QStringLiteral("ﾉｰﾏﾙ"));
    }
    setStatusBanner(QString(), colours::black);
    stageno->setText(QString::number(content.stage));
    modeno->setText(content.modeletter);
    time->setText(QString::number(content.laptime));
    bestlapnametitle->setText(content.bestName);
    besttime->setText(QString::number(content.bestTime));
}

void MainWindow::showNameEntry()
{
    nameBox->show();
    namePrompt->show();
    nameOkButton->show();
    // Ready for typing once the clear window closes.
    nameBox->setFocus();
}

void MainWindow::hideNameEntry()
{
    nameBox->hide();
    namePrompt->hide();
    nameOkButton->hide();
}

// The buttons and the menu bar's own items keep their look and do nothing; the menu items show
// that they wait.
void MainWindow::showGuard(bool holds)
{
    enableGuardedItems(!holds);
}

void MainWindow::showMessage(const QString &text, const QString &details)
{
    // At start the window is not shown yet: the message stands on its own.
    message_ = makeGameMessage(isVisible() ? this : nullptr, text, details);
    connect(message_.get(), &QDialog::finished, this, &MainWindow::messageWindowClosed);
    openModal(*message_);
}

// ---- handlers ----

void MainWindow::stagemapMouseDown(QPoint p)
{
    game().pressOnMap(p);
}

void MainWindow::stagemapMouseMove(QPoint p)
{
    game().moveOnMap(p);
}

void MainWindow::stagemapMouseLeave()
{
    game().leaveMap();
}

void MainWindow::form1MouseMove()
{
    game().moveOnWindowSurface();
}

void MainWindow::timerTick()
{
    game().tick();
}

void MainWindow::triangleRClick()
{
    game().nextStage();
}

void MainWindow::triangleLClick()
{
    game().previousStage();
}

void MainWindow::modeselectbuttonClick()
{
    game().toggleMode();
}

void MainWindow::nameOkClick()
{
    // A refusal is the game's to show.
    game().submitName(nameBox->text());
}

void MainWindow::helpClick()
{
    if (!game().acceptsCommands())
        return;
    if (!help_)
        help_ = new HelpWindow(this);
    help_->showModal();
}

void MainWindow::verClick()
{
    if (!game().acceptsCommands())
        return;
    if (!version_)
        version_ = new VersionWindow(this);
    version_->showModal();
}

// The save may have something to say first (a failure): the question waits for it.
void MainWindow::endClick()
{
    if (!game().saveForCommand())
        return;
    afterGameWindows([this] { askToQuit(); });
}

void MainWindow::askToQuit()
{
    question_ = makeYesNoQuestion(this, QStringLiteral("ゲームを終了しますか？"));
    connect(question_.get(), &QDialog::finished, this, &MainWindow::questionClosed);
    openModal(*question_);
}

void MainWindow::questionClosed()
{
    const bool quit = answeredYes(*question_);
    // Not deleted inside its own signal.
    question_.release()->deleteLater();
    if (quit)
        close();
}

void MainWindow::rankingClick()
{
    const auto records = game().saveForCommand();
    if (!records)
        return;
    afterGameWindows([this, records = *records] { openRanking(records); });
}

void MainWindow::openRanking(const RecordTable &records)
{
    if (ranking_)
        ranking_->showTable(records);
    else
        ranking_ = new RankingWindow(records, play_->stages(), this);
    ranking_->showModal();
}

void MainWindow::runEndWindowClosed()
{
    game().runEndClosed();
    gameWindowClosed();
}

void MainWindow::messageWindowClosed()
{
    // Not deleted inside its own signal; the game may open the next message at once.
    message_.release()->deleteLater();
    game().messageClosed();
    gameWindowClosed();
}

void MainWindow::gameWindowClosed()
{
    if (!game().waitsForPlayer() && afterGameWindows_)
        std::exchange(afterGameWindows_, {})();
}

// ---- stage packs ----

void MainWindow::openPackClick()
{
    if (!game().acceptsCommands())
        return;
    const QString folder = choosePack_ ? choosePack_(this)
                                       : QFileDialog::getExistingDirectory(this, QStringLiteral("ステージセットを開く"));
    if (!folder.isEmpty())
        openPack(folder);
}

void MainWindow::packListClick()
{
    if (!game().acceptsCommands())
        return;
    const auto &pack = play_->pack();
    const PackInfo info = pack ? pack->info : PackInfo{};
    const QString title = pack ? packTitle(*pack) : QStringLiteral("元のステージ");
    const auto rows = packRows(game().state().records, info, play_->stages().stageCount());
    if (packWindow_) {
        packWindow_->showRows(title, rows);
    } else {
        packWindow_ = new PackWindow(title, rows, this);
        connect(packWindow_, &PackWindow::stageChosen, this, &MainWindow::packStageChosen);
    }
    packWindow_->open();
}

void MainWindow::packStageChosen(int stage, Mode mode)
{
    game().goTo(stage, mode);
}

// A window of its own beside the game's, one at a time; closed, it goes.
void MainWindow::courseEditorClick()
{
    if (!game().acceptsCommands())
        return;
    if (!courseEditor_) {
        courseEditor_ = new CourseEditorWindow(this);
        courseEditor_->setAttribute(Qt::WA_DeleteOnClose);
        connect(courseEditor_, &CourseEditorWindow::stageSavedToPack, this, &MainWindow::packSavedInto);
    }
    courseEditor_->show();
    courseEditor_->raise();
    courseEditor_->activateWindow();
}

// The title bar's close ends the game without saving, but the course editor is asked first: on
// a no to its question about unsaved changes the game stays open as it was, the editor too.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (courseEditor_ && courseEditor_->isVisible() && !courseEditor_->close()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// ---- the player's own runs ----

void MainWindow::menustatswindowClick()
{
    if (!game().acceptsCommands() || !play_->history())
        return;
    // The title picture is no stage: its figures are stage 1's.
    const int stage = std::max<int>(game().state().curstage, 1);
    const Mode mode = game().state().mode;
    // Opening may find a damaged file, move it aside and say so: the window waits. Its figures
    // are read afterwards, on a thread of the window's own.
    play_->history()->openForReading();
    afterGameWindows([this, stage, mode] { openStats(stage, mode); });
}

void MainWindow::openStats(int stage, Mode mode)
{
    const QString caption = QStringLiteral("ステージ%1　%2")
                                .arg(stage)
                                .arg(mode == Mode::Reverse ? QStringLiteral("リバース") : QStringLiteral("ノーマル"));
    QImage picture;
    auto loaded = play_->pictureOf(stage);
    if (const auto *stagePicture = std::get_if<StagePicture>(&loaded))
        picture = QImage(reinterpret_cast<const uchar *>(stagePicture->qtRgb32()), stagePicture->width(),
                         stagePicture->height(), QImage::Format_RGB32)
                      .copy();
    if (!stats_)
        stats_ = new StatsWindow(StatsWindow::heatScaleFor(screen()), chartFolders_, this);
    stats_->showStats(caption, picture, *play_->history(), stage, mode);
    stats_->showModal();
}

void MainWindow::menuexportcsvClick()
{
    if (!game().acceptsCommands() || !play_->history())
        return;
    const QString suggested = QDir::home().filePath(QStringLiteral("zamroku-history.csv"));
    const QString path = chooseCsvFile_ ? chooseCsvFile_(this, suggested)
                                        : QFileDialog::getSaveFileName(this, QStringLiteral("履歴をCSVに書き出す"), suggested,
                                                                       QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    const SaveOutcome saved = play_->history()->exportCsv(path);
    afterGameWindows([this, path, reason = saved.failure] { tellExport(path, reason); });
}

// Where it went, or why it did not: the main window has no status line to say it in.
void MainWindow::tellExport(const QString &path, const QString &failure)
{
    exportMessage_ = failure.isNull()
        ? makeGameMessage(this, QStringLiteral("CSVを書き出しました: %1").arg(QDir::toNativeSeparators(path)))
        : makeGameMessage(this, QStringLiteral("履歴を書き出せませんでした。"), whereAndWhy(path, failure));
    connect(exportMessage_.get(), &QDialog::finished, this, [this] { exportMessage_.release()->deleteLater(); });
    openModal(*exportMessage_);
}

// A pack plays the pictures it was opened with, as its records are filed under them: a stage the
// editor saved into the pack in play is played once the pack is opened again, as the new pack it
// now is. Not while a name is pending; the player opens it again then.
void MainWindow::packSavedInto(const QString &folder)
{
    const auto &pack = play_->pack();
    if (pack && QFileInfo(pack->folder).canonicalFilePath() == QFileInfo(folder).canonicalFilePath())
        openPack(pack->folder);
}

void MainWindow::recentPackClick(const QString &folder)
{
    openPack(folder);
}

void MainWindow::builtInStagesClick()
{
    // The records of what is played now are saved first, as before the ranking.
    if (!game().saveForCommand())
        return;
    afterGameWindows([this] {
        preferences_.setPackFolder({});
        play(std::nullopt);
    });
}

bool MainWindow::openPack(const QString &folder)
{
    if (!game().acceptsCommands())
        return false;
    auto opened = openStagePack(folder);
    if (auto *refusal = std::get_if<StagePackRefusal>(&opened)) {
        tellPackRefusal(*refusal);
        return false;
    }
    if (!game().saveForCommand())
        return false;
    afterGameWindows([this, pack = std::get<StagePack>(opened)] {
        preferences_.setPackFolder(pack.folder);
        showRecentPacks();
        play(pack);
    });
    return true;
}

void MainWindow::play(std::optional<StagePack> pack)
{
    // The map shows the game's own pixels: it lets go of them before that game goes.
    stagemap->clear();
    play_.reset();
    play_ = pack ? std::make_unique<StagePlay>(*this, builtIn_, *pack, savingOff_)
                 : std::make_unique<StagePlay>(*this, builtIn_, savingOff_);
    // The ranking lists as many stages as the set has: built again when next opened.
    if (ranking_) {
        ranking_->deleteLater();
        ranking_ = nullptr;
    }
    clearLabels();
    showCaption();
    game().setGhostShown(menughostshow->isChecked());
    game().setLapDifferenceShown(menulapdifference->isChecked());
    game().load();
}

// As at start: the title on the map, the labels blank until a stage is chosen.
void MainWindow::clearLabels()
{
    for (QLabel *label : {time, besttime, bestlapnametitle, stageno, modeno, modestatus})
        label->clear();
    setForeground(modestatus, 0x00FF00);
    setStatusBanner(QString(), colours::black);
}

void MainWindow::tellPackRefusal(const StagePackRefusal &refusal)
{
    packMessage_ = makeGameMessage(isVisible() ? this : nullptr,
                                   QStringLiteral("ステージセットを開けません。"),
                                   whereAndWhy(refusal.folder, refusal.reason));
    connect(packMessage_.get(), &QDialog::finished, this, [this] { packMessage_.release()->deleteLater(); });
    openModal(*packMessage_);
}

void MainWindow::menughostshowClick(bool checked)
{
    // Guarded like every other command: the tick goes back.
    if (!game().acceptsCommands()) {
        menughostshow->setChecked(!checked);
        return;
    }
    preferences_.setGhostShown(checked);
    game().setGhostShown(checked);
}

void MainWindow::menulapdifferenceClick(bool checked)
{
    if (!game().acceptsCommands()) {
        menulapdifference->setChecked(!checked);
        return;
    }
    preferences_.setLapDifferenceShown(checked);
    game().setLapDifferenceShown(checked);
}

void MainWindow::menureplayClick()
{
    game().replayCommand();
}

} // namespace zam
