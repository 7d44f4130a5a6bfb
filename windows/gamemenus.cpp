// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/gamemenus.h"

#include "logic/outsidetext.h"
#include "logic/packs/packinfo.h"
#include "widgets/formkit.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace zam {
namespace {

// A menu item a path long: longer ones are cut.
constexpr int recentPackLength = 120;

// Sets an object name from a Latin-1 literal and passes the action on, so making an item and
// naming it fit in one expression.
QAction *named(QAction *action, const char *name)
{
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Items do not act themselves: each emits a GameMenus signal for the owner to handle, and
// historyKept_ is stored so the statistics items can follow it later too.
GameMenus::GameMenus(QMenuBar *bar, bool ghostShown, bool lapDifferenceShown, bool historyKept, Language spoken)
    : QObject(bar)
    , historyKept_(historyKept)
{
    bar->setFont(inGameFace(bar->font()));
    QMenu *menufile = addMenu(bar, tr("ファイル"), "menufile");
    named(menufile->addAction(tr("終了"), this, &GameMenus::quitChosen), "menuend");
    named(bar->addAction(tr("ベストラップ一覧"), this, &GameMenus::rankingChosen), "menuranking");
    named(bar->addAction(tr("画面説明"), this, &GameMenus::helpChosen), "menuhelp");
    named(bar->addAction(tr("バージョン情報"), this, &GameMenus::versionChosen), "menuver");

    QMenu *menughost = addMenu(bar, tr("ゴースト"), "menughost");
    menughostshow = named(menughost->addAction(tr("ゴースト表示")), "menughostshow");
    menughostshow->setCheckable(true);
    menughostshow->setChecked(ghostShown);
    // triggered fires only on the player's choice, so the setChecked calls here and in
    // setGhostShown emit nothing.
    connect(menughostshow, &QAction::triggered, this, &GameMenus::ghostShownChosen);
    menulapdifference = named(menughost->addAction(tr("タイム差表示")), "menulapdifference");
    menulapdifference->setCheckable(true);
    menulapdifference->setChecked(lapDifferenceShown);
    connect(menulapdifference, &QAction::triggered, this, &GameMenus::lapDifferenceChosen);
    QAction *menureplay = named(menughost->addAction(tr("ベストラップ再生"), this, &GameMenus::replayChosen), "menureplay");

    menustage = addMenu(bar, tr("ステージ"), "menustage");
    menustage->setToolTipsVisible(true); // a recent pack's folder
    QAction *menuopenpack = named(menustage->addAction(tr("ステージセットを開く…"), this, &GameMenus::openPackChosen),
                                  "menuopenpack");
    QAction *menupacklist = named(menustage->addAction(tr("ステージ一覧"), this, &GameMenus::packListChosen), "menupacklist");
    QAction *menucourseeditor = named(menustage->addAction(tr("ステージを作る…"), this, &GameMenus::courseEditorChosen),
                                      "menucourseeditor");
    // The separator is the anchor for showRecentPacks: recent packs go in before it, between the
    // course editor and the built-in stages.
    recentPacksEnd_ = menustage->addSeparator();
    QAction *menubuiltinstages = named(menustage->addAction(tr("元のステージ"), this, &GameMenus::builtInStagesChosen),
                                       "menubuiltinstages");
    // Only these items, the statistics items and the recent packs follow enableGuardedItems; quit,
    // ranking, help, version and the language choices stay enabled.
    guarded_ = {menughostshow, menulapdifference, menureplay, menuopenpack, menupacklist, menucourseeditor, menubuiltinstages};

    QMenu *menustats = addMenu(bar, tr("成績"), "menustats");
    statsItems_ = {named(menustats->addAction(tr("このステージの成績"), this, &GameMenus::statsChosen), "menustatswindow"),
                   named(menustats->addAction(tr("履歴をCSVに書き出す…"), this, &GameMenus::exportCsvChosen), "menuexportcsv")};
    for (QAction *action : std::as_const(statsItems_))
        action->setEnabled(historyKept_);

    // Last on the bar, so every menu before it stays where it always was.
    QMenu *menuview = addMenu(bar, tr("表示"), "menuview");
    QMenu *menulanguage = menuview->addMenu(tr("言語"));
    menulanguage->setObjectName(QStringLiteral("menulanguage"));
    menulanguage->setFont(bar->font());
    // An action group is exclusive by default, so choosing one language unticks the other.
    auto *languages = new QActionGroup(menulanguage);
    const auto addLanguage = [&](const QString &text, const char *name, Language language) {
        QAction *action = named(menulanguage->addAction(text), name);
        action->setCheckable(true);
        action->setChecked(language == spoken);
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { Q_EMIT languageChosen(language); });
    };
    addLanguage(tr("日本語"), "menulanguageja", Language::Japanese);
    // The English label is not passed through tr, so it reads the same whichever language is
    // spoken.
    addLanguage(QStringLiteral("English"), "menulanguageen", Language::English);
}

QMenu *GameMenus::addMenu(QMenuBar *bar, const QString &title, const char *name)
{
    QMenu *menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setFont(bar->font()); // a drop-down is a window of its own and keeps the system face
    return menu;
}

bool GameMenus::ghostShown() const
{
    return menughostshow->isChecked();
}

bool GameMenus::lapDifferenceShown() const
{
    return menulapdifference->isChecked();
}

void GameMenus::setGhostShown(bool shown)
{
    menughostshow->setChecked(shown);
}

void GameMenus::setLapDifferenceShown(bool shown)
{
    menulapdifference->setChecked(shown);
}

// Statistics items need both `enabled` and a kept history; the recent-pack section header is
// switched along with the packs.
void GameMenus::enableGuardedItems(bool enabled)
{
    for (QAction *action : std::as_const(guarded_))
        action->setEnabled(enabled);
    for (QAction *action : std::as_const(statsItems_))
        action->setEnabled(enabled && historyKept_);
    for (QAction *action : std::as_const(recentPackActions_))
        action->setEnabled(enabled);
}

void GameMenus::showRecentPacks(const QStringList &folders, bool enabled)
{
    // One of them may be the item chosen now: it goes once its signal is done.
    for (QAction *action : std::exchange(recentPackActions_, {})) {
        menustage->removeAction(action);
        action->deleteLater();
    }
    // With no folders, no section header is shown either.
    if (folders.isEmpty())
        return;
    QAction *section = menustage->insertSection(recentPacksEnd_, tr("最近開いたステージセット"));
    section->setObjectName(QStringLiteral("menurecentpacks"));
    recentPackActions_ << section;
    for (const QString &folder : folders) {
        // The folders come from the settings file and the titles from the packs: text from outside,
        // made fit to show where it is read.
        const QString title = readPackInfo(folder).info.title;
        // A pack without a title is shown by its folder's last name, cut to packTitleLength.
        QString shown = title.isEmpty() ? fitToShow(QFileInfo(folder).fileName(), packTitleLength) : title;
        // An ampersand in a title is the title's, not a shortcut's mark.
        auto *action = new QAction(shown.replace(u'&', QStringLiteral("&&")), menustage);
        action->setObjectName(QStringLiteral("menurecentpack"));
        // The full folder path, in the platform's separators, shows as the tooltip, cut to
        // recentPackLength.
        action->setToolTip(fitToShow(QDir::toNativeSeparators(folder), recentPackLength));
        action->setEnabled(enabled);
        // The folder is captured by value, so the signal carries it even after the list it came
        // from is gone.
        connect(action, &QAction::triggered, this, [this, folder] { Q_EMIT recentPackChosen(folder); });
        menustage->insertAction(recentPacksEnd_, action);
        recentPackActions_ << action;
    }
}

} // namespace zam
