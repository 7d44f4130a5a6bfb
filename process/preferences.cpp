// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/preferences.h"

#include "logic/playerfolders.h"
#include "logic/storage/atomicsave.h"
#include "logic/storage/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace zam {
namespace {

// A few lines of choices; a file far beyond that is not ours, and QSettings would read it whole.
constexpr qint64 preferencesFileCap = 64 * 1024;
constexpr char ghostShownKey[] = "ghost/shown";
constexpr char lapDifferenceShownKey[] = "ghost/lapdifference";
constexpr char packFolderKey[] = "stages/pack";
constexpr char recentPacksKey[] = "stages/recent";
constexpr char languageKey[] = "view/language";

// Checked before QSettings opens it: QSettings reads whatever is there, whole, and blocks on a FIFO.
bool fitForQSettings(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true; // made at the first change
    return info.isFile() && info.size() <= preferencesFileCap;
}

} // namespace

// Our own path: Qt's would follow a relative XDG_CONFIG_HOME into the folder the game was
// started from.
QString Preferences::filePath()
{
    return settingsFilePath();
}

Preferences Preferences::read()
{
    Preferences preferences;
    preferences.path_ = filePath();
    if (preferences.path_.isEmpty() || !fitForQSettings(preferences.path_))
        return preferences;
    // The one file, not QSettings' search through the system's folders as well.
    const QSettings settings(preferences.path_, QSettings::IniFormat);
    // A file that did not read cleanly is not written over.
    if (settings.status() != QSettings::NoError)
        return preferences;
    preferences.ghostShown_ = settings.value(ghostShownKey, true).toBool();
    preferences.lapDifferenceShown_ = settings.value(lapDifferenceShownKey, true).toBool();
    preferences.packFolder_ = settings.value(packFolderKey).toString();
    preferences.recentPacks_ = settings.value(recentPacksKey).toStringList().mid(0, recentPackCount);
    // A code the game does not know (a newer game's language, a typo) follows the locale.
    preferences.language_ = languageFromCode(settings.value(languageKey).toString());
    preferences.writable_ = true;
    return preferences;
}

void Preferences::setGhostShown(bool shown)
{
    ghostShown_ = shown;
    keep({{ghostShownKey, shown}});
}

void Preferences::setLapDifferenceShown(bool shown)
{
    lapDifferenceShown_ = shown;
    keep({{lapDifferenceShownKey, shown}});
}

void Preferences::setPackFolder(const QString &folder)
{
    packFolder_ = folder;
    if (!folder.isEmpty()) {
        recentPacks_.removeAll(folder);
        recentPacks_.prepend(folder);
        recentPacks_ = recentPacks_.mid(0, recentPackCount);
    }
    keep({{packFolderKey, packFolder_}, {recentPacksKey, recentPacks_}});
}

void Preferences::setLanguage(std::optional<Language> language)
{
    language_ = language;
    keep({{languageKey, language ? QVariant(languageCode(*language)) : QVariant()}});
}

// QSettings' own writer renames its file over the path, whatever is there. The change is made in
// a private copy of the file as it is now (so another game's changes stay) and saved by the
// game's one writer, which replaces a regular file only.
void Preferences::keep(std::initializer_list<std::pair<const char *, QVariant>> values) const
{
    if (!writable_ || path_.isEmpty())
        return;
    const CappedRead now = readRegularFile(path_, preferencesFileCap);
    if (now.status == CappedRead::Status::Unreadable || now.cut)
        return;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return;
    const QString copy = scratch.filePath(QStringLiteral("zamroku.conf"));
    {
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(now.bytes) != now.bytes.size())
            return;
    }
    {
        QSettings settings(copy, QSettings::IniFormat);
        for (const auto &[key, value] : values) {
            if (value.isValid())
                settings.setValue(QLatin1String(key), value);
            else
                settings.remove(QLatin1String(key));
        }
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return;
    }
    QFile made(copy);
    if (made.open(QIODevice::ReadOnly))
        saveFileAtomically(path_, made.readAll());
}

void Preferences::keepOutOf(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QString inside = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    if (QDir::cleanPath(QFileInfo(path_).absoluteFilePath()).startsWith(inside))
        writable_ = false;
}

} // namespace zam
