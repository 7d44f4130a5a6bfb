// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/datalocation.h"

#include "logic/playerfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace zam {
namespace {

const QString portableFolderName = QStringLiteral("zam-data");
// Not the application name: that is ザムロク, and the folder must be the package's name.
const QString installedFolderName = QStringLiteral("zamroku");
const QString recordFileName = QStringLiteral("besttimedata.dat");

QString inside(const QString &folder, const QString &name)
{
    return QDir::cleanPath(QDir(folder).filePath(name));
}

} // namespace

DataLocation::DataLocation(bool portable, QStringList pictureFolders, QString recordFolder,
                           QString fallbackFolder)
    : portable_(portable)
    , pictureFolders_(std::move(pictureFolders))
    , recordFolder_(std::move(recordFolder))
    , fallbackFolder_(std::move(fallbackFolder))
{
}

DataLocation DataLocation::forProgram(const QString &programFolder)
{
    if (QFileInfo(inside(programFolder, portableFolderName)).isDir())
        return portable(programFolder);
    return installed(programFolder);
}

DataLocation DataLocation::portable(const QString &programFolder)
{
    const QString folder = inside(programFolder, portableFolderName);
    return {true, {folder}, folder, folder};
}

DataLocation DataLocation::pack(const QString &packFolder, const QString &recordFolder)
{
    const QString pictures = QDir::cleanPath(packFolder);
    return {false, {pictures}, recordFolder.isEmpty() ? QString() : QDir::cleanPath(recordFolder), pictures};
}

DataLocation DataLocation::installed(const QString &programFolder)
{
    // No home gives no writable folder: the game then starts with a fresh table and says so when
    // a save fails, rather than writing somewhere unexpected. Not QStandardPaths: it follows a
    // relative XDG_DATA_HOME or HOME into the folder the game was started from.
    const QString home = playerDataFolder();
    const QString records = home.isEmpty() ? QString() : inside(home, installedFolderName);
    const QString own = inside(programFolder, QStringLiteral("../share/") + installedFolderName);

    // The player's own folder holds records, never pictures: a picture put there would replace
    // a stage under its records and ghosts. Stages of their own come as packs. (Installed under
    // ~/.local, the program's own folder is that folder, and it holds the shipped pictures.)
    QStringList folders;
    const auto add = [&](const QString &folder) {
        if (folder.isEmpty() || folders.contains(folder) || (folder == records && folder != own))
            return;
        folders << folder;
    };
    add(own);
    // Its first entry is the player's folder again, as QStandardPaths sees it: left out as above.
    // Relative entries are no system folder either.
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (QDir::isAbsolutePath(data))
            add(inside(data, installedFolderName));
    return {false, folders, records, own};
}

QString DataLocation::stagePicturePath(int stage) const
{
    const QString name = stagePictureFileName(stage);
    for (const QString &folder : pictureFolders_) {
        const QString path = inside(folder, name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return inside(fallbackFolder_, name);
}

QString DataLocation::recordFilePath() const
{
    return recordFolder_.isEmpty() ? QString() : inside(recordFolder_, recordFileName);
}

QString DataLocation::historyFilePath() const
{
    return recordFolder_.isEmpty() ? QString() : inside(recordFolder_, QStringLiteral("history.sqlite"));
}

QString DataLocation::ghostFilePath(int slot) const
{
    if (recordFolder_.isEmpty())
        return {};
    return inside(inside(recordFolder_, QStringLiteral("ghosts")),
                  QStringLiteral("slot-%1.ghost").arg(slot, 2, 10, QLatin1Char('0')));
}

QString stagePictureFileName(int stage)
{
    return QStringLiteral("zam-st%1.bmp").arg(stage);
}

QString courseFileName(int stage)
{
    return QStringLiteral("stage%1.course").arg(stage, 2, 10, QLatin1Char('0'));
}

QString packInfoFileName()
{
    return QStringLiteral("pack.ini");
}

QString packRecordsFolder(const QString &recordFolder, const QString &recordsName)
{
    return QDir::cleanPath(QDir(recordFolder).filePath(QStringLiteral("packs/") + recordsName));
}

} // namespace zam
