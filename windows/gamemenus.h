// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "process/language.h"

#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

namespace zam {

// The main window's menu bar: what the player chooses there is signalled, and the items the
// name-entry guard holds are greyed out while it holds.
class GameMenus : public QObject {
    Q_OBJECT
public:
    // Fills `bar`. The ghost items start ticked as given; the 成績 items stay greyed out for
    // good when no history is kept (saving off holds for the whole game); the language the game
    // speaks is ticked under 表示.
    GameMenus(QMenuBar *bar, bool ghostShown, bool lapDifferenceShown, bool historyKept, Language spoken);

    bool ghostShown() const;
    bool lapDifferenceShown() const;
    // Puts a tick back where the game did not take the command.
    void setGhostShown(bool shown);
    void setLapDifferenceShown(bool shown);
    // The menu items the guard holds, greyed out while it holds.
    void enableGuardedItems(bool enabled);
    // The recent packs in a section of their own, each by its title, or its folder's name when
    // it has none; the whole folder is its tooltip.
    void showRecentPacks(const QStringList &folders, bool enabled);

Q_SIGNALS:
    void quitChosen();
    void rankingChosen();
    void helpChosen();
    void versionChosen();
    void ghostShownChosen(bool shown);
    void lapDifferenceChosen(bool shown);
    void replayChosen();
    void openPackChosen();
    void packListChosen();
    void courseEditorChosen();
    void builtInStagesChosen();
    void recentPackChosen(const QString &folder);
    void statsChosen();
    void exportCsvChosen();
    void languageChosen(zam::Language language);

private:
    QMenu *addMenu(QMenuBar *bar, const QString &title, const char *name);

    bool historyKept_;
    QMenu *menustage = nullptr;
    QAction *menughostshow = nullptr;
    QAction *menulapdifference = nullptr;
    QList<QAction *> guarded_;      // held by the guard, the 成績 items and the recent packs aside
    QList<QAction *> statsItems_;
    QAction *recentPacksEnd_ = nullptr;  // the recent packs are listed just before it
    QList<QAction *> recentPackActions_; // their section's heading first
};

} // namespace zam
