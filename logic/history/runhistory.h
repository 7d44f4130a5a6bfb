// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/historydatabase.h"
#include "logic/history/historyrows.h"
#include "logic/runlog.h"
#include "logic/storage/atomicsave.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace zam {

// Every run of a set's stages, one row of the runs table each, in the SQLite database beside
// the set's record file (docs/data-layouts.md has the table).
//
// The file is opened at the first run's end or read, not before: a game that only looks at the
// title makes no file. A run's write that fails does not stop play: the player hears of it once
// through the messenger, and every later run tries again without a word. A damaged file found on
// opening is moved aside and the player told where it went.
//
// Only for a game that holds its folder's lock: two games writing one history is one too many.
class RunHistory : public RunLog {
public:
    // A one-line message, and where and why under it.
    using Messenger = std::function<void(const QString &message, const QString &details)>;

    explicit RunHistory(QString databasePath, HistorySync sync = HistorySync::Normal);
    ~RunHistory() override;
    RunHistory(const RunHistory &) = delete;
    RunHistory &operator=(const RunHistory &) = delete;

    // Where what the player is to read goes; nowhere until set.
    void setMessenger(Messenger messenger) { tell_ = std::move(messenger); }
    QString databasePath() const { return path_; }

    void runEnded(const RunEnding &ending) override;
    // Whether the last run's end reached the database.
    bool lastWriteFailed() const { return lastWriteFailed_; }

    // Opens the file for a read on another connection: checked, a damaged one moved aside (and
    // said), given the indexes of this version. True when there is a file to read, false when
    // none was begun yet.
    HistoryRead<bool> openForReading();

    // The reads below leave out rows outside the game's own ranges (runranges.h).
    // A stage's runs in one mode, oldest first.
    HistoryRead<std::vector<HistoryRun>> runsFor(int stage, Mode mode);
    // Its ten best clears, the best first; of equal laps the earlier.
    HistoryRead<std::vector<BestClear>> bestClears(int stage, Mode mode);
    HistoryRead<RunCounts> counts(int stage, Mode mode);
    // Where its runs that hit a wall or left the picture ended, oldest first.
    HistoryRead<std::vector<RunEndPoint>> endPoints(int stage, Mode mode);

    // Every run of the table as comma-separated values, a header line first, written whole or
    // not at all to `path`.
    SaveOutcome exportCsv(const QString &path);

    // The open database, for the tables that live beside the runs (outbox.h): checked, a damaged
    // file moved aside (and said), as for a run. None with why in `failure` (null when the file
    // is simply not there yet and `missing` said to leave it).
    SqliteConnection *connection(WhenMissing missing, QString &failure);

    static constexpr int bestClearsShown = 10;

private:
    // The database ready for use; false when it is not, with why in `failure` (null when the
    // file is simply not there yet and `missing` said to leave it).
    bool ready(WhenMissing missing, QString &failure);
    QString write(const RunEnding &ending);
    // One read: `sql` with `values` bound in order, each row it gives handed to `eachRow` with
    // the value being read.
    template<typename T, typename EachRow>
    HistoryRead<T> select(const QString &sql, const QVariantList &values, EachRow eachRow);
    void tellOnce(const QString &reason);

    QString path_;
    HistorySync sync_;
    std::unique_ptr<SqliteConnection> db_;
    std::unique_ptr<QSqlQuery> insert_; // a run's write, on db_ (and gone before it)
    Messenger tell_;
    bool failureTold_ = false;
    bool lastWriteFailed_ = false;
};

} // namespace zam
