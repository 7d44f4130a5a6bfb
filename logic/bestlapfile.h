#pragma once

#include "laptimes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zam {

struct BestLapRead {
    enum class State {
        Missing,  // no file yet: a fresh table, nothing to complain about
        Readable, // every line had a number and a quoted name
        Damaged,  // short, a time that is not a number, a name without its quotes
        Unreadable, // there, but not a file that can be read: never to be written over
    };
    State state = State::Missing;
    QString reason; // why an Unreadable file could not be read, in the player's words
    // Whatever could be read; unreadable times hold noRecord (the check value 0, which a
    // damaged file fails anyway), unreadable names are empty.
    RecordTable table = RecordTable::fresh();
};

// The file: 21 lines of `time,"name"` ended by CR LF, names in the Japanese Windows code page.
BestLapRead parseBestLapFile(const QByteArray &content);
QByteArray formatBestLapFile(const RecordTable &table);

// The file is far smaller than this; a bigger one is judged by what this much of it holds.
inline constexpr qint64 bestLapFileCap = 8 * 1024;

// A fresh table with a matching check value when the file is missing or unreadable.
BestLapRead readBestLapFile(const QString &path);

struct SaveOutcome {
    QString failure; // why the save failed, in the player's words; null when it went through
    explicit operator bool() const { return failure.isNull(); }
};

// All or nothing: the old file stays as it was unless the new one was written completely and
// reached the disk. Creates the folder when it is missing.
SaveOutcome saveFileAtomically(const QString &path, const QByteArray &content);
SaveOutcome saveBestLapFile(const QString &path, const RecordTable &table);

// A save killed between writing its temporary file and renaming it leaves that file behind,
// named like the file it was saving plus a dot and six letters or digits. Removes those of the
// given files, all lying in one folder, in one look at the folder; nothing else.
// Only safe while no other game saves into the same folder.
void removeSaveLeftovers(const QStringList &paths);

} // namespace zam
