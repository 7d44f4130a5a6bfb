// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "process/language.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>

namespace zam {

// The player's choices, kept between starts in zamroku/zamroku.conf in the user's config folder
// (~/.config, or XDG_CONFIG_HOME). Read once, at start, before the record folder is claimed,
// so that nothing in here can hold a start up while it holds the lock.
class Preferences {
public:
    // Defaults, unless the file is a regular file of sensible size that reads cleanly. Anything
    // else there (a FIFO that would block the read, a folder, a huge file) is left alone and is
    // never written over.
    static Preferences read();
    static QString filePath();

    bool ghostShown() const { return ghostShown_; }
    // Kept in the file when it may be written, for this run only otherwise.
    void setGhostShown(bool shown);
    // Whether a clear shows its lap against the best lap before it; kept the same way.
    bool lapDifferenceShown() const { return lapDifferenceShown_; }
    void setLapDifferenceShown(bool shown);

    // The stage pack last played (its folder; empty for the stages the game comes with) and the
    // packs opened before it, newest first.
    QString packFolder() const { return packFolder_; }
    QStringList recentPacks() const { return recentPacks_; }
    // Kept like the ghost choice; the folder goes to the front of the recent packs.
    void setPackFolder(const QString &folder);
    static constexpr int recentPackCount = 5;

    // The language the player chose in the game; nothing when the desktop's locale decides.
    std::optional<Language> language() const { return language_; }
    // Kept like the ghost choice; nothing takes the choice out of the file.
    void setLanguage(std::optional<Language> language);
    // The language the game speaks: the one chosen, else the locale's.
    Language spokenLanguage() const { return language_.value_or(languageFromEnvironment()); }

    // Nothing is written into `folder` (the record folder when the game may not use it).
    void keepOutOf(const QString &folder);

private:
    // Into the file, when it may be written; a key with no value is taken out.
    void keep(std::initializer_list<std::pair<const char *, QVariant>> values) const;

    QString path_;
    bool writable_ = false;
    bool ghostShown_ = true;
    bool lapDifferenceShown_ = true;
    QString packFolder_;
    QStringList recentPacks_;
    std::optional<Language> language_;
};

} // namespace zam
