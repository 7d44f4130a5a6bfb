// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "logic/storage/atomicsave.h"

#include <QByteArray>
#include <QString>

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

SaveOutcome saveBestLapFile(const QString &path, const RecordTable &table);

} // namespace zam
