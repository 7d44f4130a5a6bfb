// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/core/databaseurl.h"
#include "board/core/schema.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <map>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace zam::board {

// A query failed; the store has logged why. The API answers 503 {"error":"database"}.
struct DatabaseFailure {};

template <typename T>
using Stored = std::variant<T, DatabaseFailure>;

struct PlayerRow {
    QString id;
    QString name;
    QString tokenHash; // hex SHA-256 of the token
};

struct RunRow {
    QString id;
    QString player;
    QString playerName;
    QString pack;
    int stage = 0;
    QString mode; // "normal" or "reverse"
    qint64 lap = 0;
    QString path; // as the history keeps it
    qint64 arrivedMs = 0;
    qint64 rank = 0;
};

// A run written, or the run already under its id (sent before, by this board or another).
struct RunAdded {
    qint64 rank = 0;
};
struct RunAlreadyThere {
    RunRow run;
};
using RunOutcome = std::variant<RunAdded, RunAlreadyThere>;

struct TopEntry {
    QString name;
    qint64 lap = 0;
    QString run;
    qint64 arrivedMs = 0;
};

struct PackTime {
    int stage = 0;
    QString mode;
    qint64 lap = 0;
    bool proven = false;
};

struct PackRow {
    QString id;
    QString title;
    QString author;
    QString ini;
    int stageCount = 0;
    QString uploader;
    qint64 createdMs = 0;
    std::vector<PackTime> times;
    std::vector<QByteArray> pictures; // only when asked for
};

struct StoreLocation {
    Dialect dialect = Dialect::SQLite;
    QString sqliteFile;
    DatabaseUrl postgres;
};

// The board's database. Everything the boards on one database share is in it: nothing a
// request relies on is kept in the process. Each thread that asks gets a connection of its
// own (Qt's connections belong to one thread), opened on its first query.
class Store {
public:
    // Opens the database, makes or brings its tables up to date, or gives the reason it cannot.
    static std::variant<std::unique_ptr<Store>, QString> open(const StoreLocation &location);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    Stored<bool> addPlayer(const PlayerRow &player, qint64 nowMs);
    Stored<std::optional<PlayerRow>> playerByTokenHash(const QString &tokenHash);

    Stored<std::optional<RunRow>> run(const QString &id);
    // The run and, when faster, the player's best for its stage and mode, in one transaction;
    // the rank is worked out in it and kept with the run.
    Stored<RunOutcome> addRun(const RunRow &run);
    Stored<std::vector<TopEntry>> top(const QString &pack, int stage, const QString &mode, int limit);

    // True when the pack is new.
    Stored<bool> addPack(const PackRow &pack);
    Stored<std::optional<PackRow>> pack(const QString &id, bool withPictures);
    Stored<std::vector<PackRow>> packs();
    Stored<std::optional<QByteArray>> packPicture(const QString &id, int stage);

    // Closes this thread's connection; a worker thread calls it as it ends.
    void closeThreadConnection();

private:
    explicit Store(StoreLocation location);
    // `why` receives the driver's reason when it cannot be opened.
    std::optional<QSqlDatabase> connection(QString *why = nullptr);
    QString connectionName() const;
    DatabaseFailure failed(const QString &what, const QString &why);
    // A statement of a request's path, prepared once on this thread's connection and kept: a
    // PostgreSQL statement prepared and released each time costs two more round trips. Nothing
    // when it cannot be prepared (logged). Its user finishes it after reading, so SQLite lets go.
    QSqlQuery *kept(QSqlDatabase &db, const QString &sql);
    void forgetStatements(const QString &connectionName);
    // The author times of one pack, or of every pack for a null id, by pack.
    Stored<std::map<QString, std::vector<PackTime>>> packTimes(QSqlDatabase &db, const QString &pack);

    StoreLocation location_;
    std::mutex namesMutex_;
    std::set<QString> names_; // every thread's connection, closed with the store
    std::map<QString, std::map<QString, QSqlQuery>> statements_; // by connection, then by text
};

} // namespace zam::board
