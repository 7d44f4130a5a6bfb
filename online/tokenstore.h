// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/storage/atomicsave.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace zam::online {

// The player's id and token on one board.
struct BoardIdentity {
    QString player;
    QString token;
};

// The player's tokens, one per board address, in a file of the settings folder that only the
// player may read (mode 0600). The file is read afresh, with a cap, at each look-up; a damaged
// file (not JSON of the expected shape, too large, not a regular file) gives no token and is left
// as it is until a new token is saved over it.
class TokenStore {
public:
    // ~/.config/zamroku/board-tokens.json (XDG_CONFIG_HOME when set); empty without a home.
    static QString defaultPath();
    // The most the file may hold: room for many boards, far less than a mistaken file could be.
    static constexpr qint64 fileCap = 256 * 1024;

    explicit TokenStore(QString path = defaultPath());

    const QString &path() const { return path_; }
    std::optional<BoardIdentity> identityFor(const QUrl &board) const;
    // Keeps `identity` for `board`, with the other boards' as they were (all of them lost if the
    // file was damaged). The file is written whole or not at all.
    SaveOutcome save(const QUrl &board, const BoardIdentity &identity) const;

private:
    QString path_;
};

} // namespace zam::online
