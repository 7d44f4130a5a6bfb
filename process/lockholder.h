// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam {

// What lies where a game's lock file should be, read without trusting it: anything can be
// there (nothing, a folder, a FIFO, a link, garbage, a lock written on another computer that
// shares the folder through a USB stick or the network).
struct LockHolder {
    enum class Kind {
        None,          // nothing there
        NotALock,      // something no game wrote: taken over without a word
        ThisComputer,  // a game of this computer wrote it; whether it still runs is Qt's to tell
        OtherComputer, // another computer's game wrote it: only the player can say it is gone
    };
    Kind kind = Kind::None;
    bool isRegularFile = false; // not a link, not a folder: QLockFile may read and remove it
    QString host;               // OtherComputer: the name that computer gave itself
    qint64 ageSeconds = 0;      // how long ago the lock was written, by this computer's clock
};

LockHolder inspectLock(const QString &path);

// "3分", "2時間", "5日": how long ago, in the coarsest unit that is at least one.
QString ageInWords(qint64 seconds);

} // namespace zam
