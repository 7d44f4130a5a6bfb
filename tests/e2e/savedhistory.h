// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace zam::e2e {

// One row of the runs table, as a player querying the file would read it.
struct HistoryRow {
    int stage = 0;
    int mode = 0;
    QString started;
    QString ending;
    int lap = 0;
    std::optional<QPoint> at;
    bool hasPath = false;
};

// Every row of `history.sqlite`, oldest first, read with plain SQL and not the game's own code;
// `problem` says why it could not be read.
std::vector<HistoryRow> readHistory(const QString &databaseFile, QString &problem);

} // namespace zam::e2e
