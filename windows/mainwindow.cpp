// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/mainwindow.h"

#include "assets/gameassets.h"
#include "courseeditor/courseeditorwindow.h"
#include "play/playarea.h"
#include "widgets/formkit.h"
#include "windows/gamemenus.h"
#include "windows/helpwindow.h"
#include "windows/rankingwindow.h"
#include "windows/versionwindow.h"
#include "zamversion.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <future>
#include <utility>

namespace zam {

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
    , spoken_(preferences_.spokenLanguage())
    , savingOff_(std::move(start.savingOff))
    , startPack_(start.packFolder.isEmpty() ? preferences_.packFolder() : start.packFolder)
    , area_(new PlayArea(this))
    , play_(std::make_unique<StagePlay>(*area_, builtIn_, savingOff_))
    , packDialogs_(new PackDialogs(this))
    , statsActions_(new StatsActions(this))
{
    // The pictures a start decodes, on the other core while the controls are built.
    play_->readTitleAhead();
    auto iconImages = std::async(std::launch::async | std::launch::deferred, assets::gameIconImages);
    if (!savingOff_.isNull())
        preferences_.keepOutOf(builtIn_.recordFolder());
    setObjectName(QStringLiteral("Form1"));
    showCaption();
    area_->build(PlayLayout::WholeGame);
    area_->setGame(&game());
    setCentralWidget(area_);
    addButtons();
    connect(area_, &PlayArea::gameWindowClosed, this, &MainWindow::gameWindowClosed);

    // Saving off holds for the whole game, whatever set is played: no history is kept at all.
    menus_ = new GameMenus(menuBar(), preferences_.ghostShown(), preferences_.lapDifferenceShown(),
                           play_->history() != nullptr, spoken_);
    connectMenus();
    takeMenuChoices();
    showRecentPacks();
    // The buttons keep their look and do nothing while the guard holds; the menu items show
    // that they wait.
    connect(area_, &PlayArea::guardChanged, menus_, [this](bool holds) { menus_->enableGuardedItems(!holds); });
    connect(packDialogs_, &PackDialogs::stageChosen, this, [this](int stage, Mode mode) { game().goTo(stage, mode); });

    setWindowIcon(assets::gameIconFrom(iconImages.get()));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow()
{
    // The map shows the game's own pixels, and the game goes before the map does.
    area_->setGame(nullptr);
}

// The window's own buttons beside the play area: Tab reaches the ranking after the stage select.
void MainWindow::addButtons()
{
    const auto add = [this](const char *name, QRect place, const QString &text, double points, QWidget *after) {
        QPushButton *button = addButton(area_, QString::fromUtf8(name), place, text, points, text);
        area_->addControl(button, after);
        return button;
    };
    auto *ranking = add("rankingbutton", {400, 544, 297, 65}, tr("ベストラップ一覧"), 27.75,
                        area_->findChild<QWidget *>(QStringLiteral("△R")));
    auto *help = add("helpbutton", {400, 616, 89, 33}, tr("画面説明"), 12, nullptr);
    auto *ver = add("verbutton", {496, 616, 121, 33}, tr("バージョン情報"), 12, nullptr);
    auto *end = add("endbutton", {624, 616, 73, 33}, tr("終了"), 12, nullptr);
    connect(ranking, &QPushButton::clicked, this, &MainWindow::rankingClick);
    connect(help, &QPushButton::clicked, this, &MainWindow::helpClick);
    connect(ver, &QPushButton::clicked, this, &MainWindow::verClick);
    connect(end, &QPushButton::clicked, this, &MainWindow::endClick);
}

void MainWindow::connectMenus()
{
    connect(menus_, &GameMenus::quitChosen, this, &MainWindow::endClick);
    connect(menus_, &GameMenus::rankingChosen, this, &MainWindow::rankingClick);
    connect(menus_, &GameMenus::helpChosen, this, &MainWindow::helpClick);
    connect(menus_, &GameMenus::versionChosen, this, &MainWindow::verClick);
    connect(menus_, &GameMenus::ghostShownChosen, this, &MainWindow::ghostShownClick);
    connect(menus_, &GameMenus::lapDifferenceChosen, this, &MainWindow::lapDifferenceClick);
    connect(menus_, &GameMenus::replayChosen, this, [this] { game().replayCommand(); });
    connect(menus_, &GameMenus::openPackChosen, this, &MainWindow::openPackClick);
    connect(menus_, &GameMenus::packListChosen, this, &MainWindow::packListClick);
    connect(menus_, &GameMenus::courseEditorChosen, this, &MainWindow::courseEditorClick);
    connect(menus_, &GameMenus::builtInStagesChosen, this, &MainWindow::builtInStagesClick);
    connect(menus_, &GameMenus::languageChosen, this, &MainWindow::languageClick);
    connect(menus_, &GameMenus::recentPackChosen, this, [this](const QString &folder) { openPack(folder); });
    connect(menus_, &GameMenus::statsChosen, this, &MainWindow::statsClick);
    connect(menus_, &GameMenus::exportCsvChosen, this, &MainWindow::exportCsvClick);
}

void MainWindow::takeMenuChoices()
{
    game().setGhostShown(menus_->ghostShown());
    game().setLapDifferenceShown(menus_->lapDifferenceShown());
}

void MainWindow::showRecentPacks()
{
    menus_->showRecentPacks(preferences_.recentPacks(), game().acceptsCommands());
}

void MainWindow::showCaption()
{
    QString caption = tr("ザムロクｖｅｒ%1").arg(QString::fromLatin1(version));
    if (play_ && play_->pack())
        //: The caption, then the title of the stage pack in play.
        caption = tr("%1　%2").arg(caption, packTitle(*play_->pack()));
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
            auto packPlay = std::make_unique<StagePlay>(*area_, builtIn_, *pack, savingOff_);
            packPlay->takeTitleFrom(*play_);
            area_->setGame(&packPlay->game());
            play_ = std::move(packPlay);
            takeMenuChoices();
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
            packDialogs_->tellRefusal(*refused);
    });
}

void MainWindow::afterGameWindows(std::function<void()> step)
{
    if (game().waitsForPlayer())
        afterGameWindows_ = std::move(step);
    else
        step();
}

void MainWindow::gameWindowClosed()
{
    if (!game().waitsForPlayer() && afterGameWindows_)
        std::exchange(afterGameWindows_, {})();
}

// ---- the window's own commands ----

template<typename W>
void MainWindow::openInfoWindow(W *&window)
{
    if (!game().acceptsCommands())
        return;
    if (!window)
        window = new W(this);
    window->showModal();
}

void MainWindow::helpClick()
{
    openInfoWindow(help_);
}

void MainWindow::verClick()
{
    openInfoWindow(version_);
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
    question_ = makeYesNoQuestion(this, tr("ゲームを終了しますか？"));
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

// Guarded like every other command: the tick goes back.
void MainWindow::ghostShownClick(bool checked)
{
    if (!game().acceptsCommands())
        return menus_->setGhostShown(!checked);
    preferences_.setGhostShown(checked);
    game().setGhostShown(checked);
}

void MainWindow::lapDifferenceClick(bool checked)
{
    if (!game().acceptsCommands())
        return menus_->setLapDifferenceShown(!checked);
    preferences_.setLapDifferenceShown(checked);
    game().setLapDifferenceShown(checked);
}

// Every window already built speaks the language it was made in: the choice waits for the next start.
void MainWindow::languageClick(Language language)
{
    preferences_.setLanguage(language);
    if (language != spoken_)
        afterGameWindows([this] { showGameMessage(this, tr("言語は次に起動したときから変わります。")); });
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

void MainWindow::statsClick()
{
    if (!game().acceptsCommands() || !play_->history())
        return;
    // The title picture is no stage: its figures are stage 1's.
    const int stage = std::max<int>(game().state().curstage, 1);
    const Mode mode = game().state().mode;
    // Opening may find a damaged file, move it aside and say so: the window waits. Its figures
    // are read afterwards, on a thread of the window's own.
    play_->history()->openForReading();
    afterGameWindows([this, stage, mode] { statsActions_->showStats(*play_, stage, mode); });
}

void MainWindow::exportCsvClick()
{
    if (!game().acceptsCommands() || !play_->history())
        return;
    statsActions_->chooseCsvFile([this](const QString &path) {
        if (!play_->history())
            return;
        const SaveOutcome saved = play_->history()->exportCsv(path);
        afterGameWindows([this, path, reason = saved.failure] { statsActions_->tellExport(path, reason); });
    });
}

// ---- stage packs ----

void MainWindow::openPackClick()
{
    if (!game().acceptsCommands())
        return;
    packDialogs_->chooseFolder([this](const QString &folder) {
        if (game().acceptsCommands())
            openPack(folder);
    });
}

void MainWindow::packListClick()
{
    if (!game().acceptsCommands())
        return;
    packDialogs_->showList(play_->pack(), game().state().records, play_->stages().stageCount());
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
        packDialogs_->tellRefusal(*refusal);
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
    // The map lets go of the game's own pixels before that game goes.
    area_->setGame(nullptr);
    play_.reset();
    play_ = pack ? std::make_unique<StagePlay>(*area_, builtIn_, *pack, savingOff_)
                 : std::make_unique<StagePlay>(*area_, builtIn_, savingOff_);
    area_->setGame(&game());
    // The ranking lists as many stages as the set has: built again when next opened.
    if (ranking_) {
        ranking_->deleteLater();
        ranking_ = nullptr;
    }
    area_->clearLabels();
    showCaption();
    takeMenuChoices();
    game().load();
}

} // namespace zam
