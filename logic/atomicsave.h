#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zam {

struct SaveOutcome {
    QString failure; // why the save failed, in the player's words; null when it went through
    explicit operator bool() const { return failure.isNull(); }
};

// All or nothing: the old file stays as it was unless the new one was written completely and
// reached the disk. Creates the folder when it is missing. A link is followed: the file it
// points to is the one replaced.
SaveOutcome saveFileAtomically(const QString &path, const QByteArray &content);

// A save writes "NAME.zamroku-save-AbC123" beside NAME and renames it over NAME. No person names
// a copy of their own like that, so a file with the mark is one a killed save left behind.
inline constexpr char saveMark[] = ".zamroku-save-";
inline constexpr int saveMarkRandomLength = 6;

// Removes the leftovers of killed saves of the given files, all lying in one folder, in one look
// at the folder: regular files named like one of them plus the mark and six letters or digits.
// Nothing else. Only safe while no other game saves into the same folder.
void removeSaveLeftovers(const QStringList &paths);

} // namespace zam
