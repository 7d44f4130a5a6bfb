// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace zam {

// Where the stage pictures and the record file are. The game comes in two layouts:
// - portable: a zam-data folder beside the program (the build folder, an unpacked copy) holds
//   the pictures and the records, read and written there;
// - installed: the pictures lie read-only under share/zamroku, and the records in the player's
//   own data folder (~/.local/share/zamroku, following XDG_DATA_HOME), made at the first save;
// - a stage pack: the pictures in the pack's folder, the records in a folder of the pack's own
//   under the player's data folder.
// Nothing else in the game builds these paths.
class DataLocation {
public:
    // The layout that fits the program in programFolder: portable when zam-data is beside it.
    static DataLocation forProgram(const QString &programFolder);
    static DataLocation portable(const QString &programFolder);
    // Pictures are looked for beside the program (<bindir>/../share/zamroku, which keeps any
    // prefix working), then in the system data folders (XDG_DATA_DIRS); never in the player's
    // data folder, which holds records only.
    static DataLocation installed(const QString &programFolder);
    // A stage pack: its pictures in its own folder, its records and ghosts in recordFolder.
    static DataLocation pack(const QString &packFolder, const QString &recordFolder);

    bool isPortable() const { return portable_; }

    // The first picture folder that holds the stage's picture; when none does, where the
    // program's own copy should have been, so that a message names a useful path.
    QString stagePicturePath(int stage) const;
    QString recordFolder() const { return recordFolder_; }
    QString recordFilePath() const;
    // The ghost of a record slot's best lap lives in ghosts/ beside the record file.
    QString ghostFilePath(int slot) const;
    // The history of every run beside the record file, an SQLite database.
    QString historyFilePath() const;
    QStringList pictureFolders() const { return pictureFolders_; }

private:
    DataLocation(bool portable, QStringList pictureFolders, QString recordFolder, QString fallbackFolder);

    bool portable_ = false;
    QStringList pictureFolders_;
    QString recordFolder_;
    QString fallbackFolder_; // named when no folder holds a picture
};

// The names of the game's data files, the same in every folder that holds them.
// A stage's picture: zam-st1.bmp onwards.
QString stagePictureFileName(int stage);
// A stage's course description: stage01.course onwards.
QString courseFileName(int stage);
// A stage pack's title, author and times.
QString packInfoFileName();
// The folder of a pack's records and ghosts inside the game's own record folder.
QString packRecordsFolder(const QString &recordFolder, const QString &recordsName);

} // namespace zam
