#pragma once

#include "laptimes.h"

#include <QByteArray>
#include <QString>

namespace zam {

struct BestLapRead {
    enum class State {
        Missing,  // no file yet: a fresh table, nothing to complain about
        Readable, // every line had a number and a quoted name
        Damaged,  // short, a time that is not a number, a name without its quotes
    };
    State state = State::Missing;
    // Whatever could be read; unreadable times hold noRecord, unreadable names are empty.
    RecordTable table = RecordTable::fresh();
};

// The file: 21 lines of `time,"name"` ended by CR LF, names in the Japanese Windows code page.
BestLapRead parseBestLapFile(const QByteArray &content);
QByteArray formatBestLapFile(const RecordTable &table);

BestLapRead readBestLapFile(const QString &path);

// All or nothing: the old file stays as it was unless the new one was written completely.
// Creates the data folder when it is missing.
bool saveBestLapFile(const QString &path, const RecordTable &table);

} // namespace zam
