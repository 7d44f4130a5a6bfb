// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/store.h"

#include "board/core/boardlog.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QScopeGuard>
#include <QVariant>

#include <initializer_list>

namespace zam::board {
namespace {

// How long a SQLite writer waits for another before giving up, in milliseconds.
constexpr int sqliteBusyMs = 10000;

// A statement with its values bound, run; nothing when it failed (lastError says why).
bool execute(QSqlQuery &query, const QString &sql, std::initializer_list<QVariant> values)
{
    // Prepares the statement afresh on every call. Values bind by position in list order, so the
    // list must follow the ? places in the SQL.
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

QString sqlReason(const QSqlQuery &query)
{
    return query.lastError().text();
}

// A kept statement run again with these values in its places.
bool executeKept(QSqlQuery &query, std::initializer_list<QVariant> values)
{
    // Binds places 0, 1, 2 and so on of an already prepared statement, overwriting the values from
    // its last run. The list must have one value for each place.
    int place = 0;
    for (const QVariant &value : values)
        query.bindValue(place++, value);
    return query.exec();
}

} // namespace

// A Store is made only through open, which checks the location and migrates before returning it.
Store::Store(StoreLocation location) : location_(std::move(location)) {}

// Kept statements are cleared before removeDatabase runs, so none of them outlives its connection.
// Every name any thread recorded in names_ is removed here.
Store::~Store()
{
    std::lock_guard lock(namesMutex_);
    statements_.clear();
    for (const QString &name : names_)
        QSqlDatabase::removeDatabase(name);
}

std::variant<std::unique_ptr<Store>, QString> Store::open(const StoreLocation &location)
{
    // For SQLite the folder is made and tested first, so a bad path gives a plain reason before
    // the driver ever tries the file.
    if (location.dialect == Dialect::SQLite) {
        const QFileInfo file(location.sqliteFile);
        const QString folder = file.absolutePath();
        if (!QDir().mkpath(folder))
            return QStringLiteral("cannot make the data folder %1").arg(folder);
        if (!QFileInfo(folder).isWritable())
            return QStringLiteral("the data folder %1 is not writable").arg(folder);
        if (file.exists() && (!file.isFile() || !file.isWritable()))
            return QStringLiteral("%1 is not a writable file").arg(file.absoluteFilePath());
    }
    std::unique_ptr<Store> store(new Store(location));
    // The text placed in messages: the SQLite file, or the PostgreSQL location as its shown()
    // gives it.
    const QString where = location.dialect == Dialect::SQLite ? location.sqliteFile : location.postgres.shown();
    {
        QString why;
        // Passing why makes connection put its reason in this start message rather than in the
        // log.
        auto db = store->connection(&why);
        if (!db)
            return QStringLiteral("cannot open the database %1: %2").arg(where, why);
        // The schema is brought up to date on this first connection before any request thread
        // opens its own.
        if (const auto reason = migrateSchema(*db, location.dialect))
            return QStringLiteral("cannot bring the database %1 up to date: %2").arg(where, *reason);
    }
    // The start's own thread serves no requests.
    store->closeThreadConnection();
    return store;
}

// Each Store has one connection per thread, because a Qt database connection may only be used by
// the thread that made it. The name joins the Store's address and the thread's id, both in hex.
QString Store::connectionName() const
{
    return QStringLiteral("zamroku-board-%1-%2")
        .arg(reinterpret_cast<quintptr>(this), 0, 16)
        .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16);
}

std::optional<QSqlDatabase> Store::connection(QString *why)
{
    // At the start the caller says why in its one line; later the log does.
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        else
            qCWarning(boardLog).noquote() << "database connection failed:" << reason;
        return std::nullopt;
    };
    const QString name = connectionName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
        // Closed after a failure: what was prepared on it went with it.
        forgetStatements(name);
        if (db.open())
            return db;
        return fail(db.lastError().text());
    }
    const bool sqlite = location_.dialect == Dialect::SQLite;
    // The name is recorded before validity is checked, so even a connection without a driver is
    // removed later by the destructor or by closeThreadConnection.
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
    {
        std::lock_guard lock(namesMutex_);
        names_.insert(name);
    }
    if (!db.isValid())
        return fail(sqlite ? QStringLiteral("Qt's SQLite driver (libqt6sql6-sqlite) is not installed")
                           : QStringLiteral("Qt's PostgreSQL driver (libqt6sql6-psql) is not installed"));
    if (sqlite) {
        db.setDatabaseName(location_.sqliteFile);
        // With this option a writer waits up to sqliteBusyMs for another's lock instead of failing
        // at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(sqliteBusyMs));
    } else {
        const DatabaseUrl &url = location_.postgres;
        db.setHostName(url.host);
        db.setPort(url.port);
        db.setDatabaseName(url.database);
        db.setUserName(url.user);
        // An empty password or empty options are left unset, so the driver's own defaults apply.
        if (!url.password.isEmpty())
            db.setPassword(url.password);
        if (!url.options.isEmpty())
            db.setConnectOptions(url.options);
    }
    // The driver's text names the host and user, never the password.
    if (!db.open())
        return fail(db.lastError().text());
    if (sqlite) {
        // WAL lets readers go on while a run is written; FULL syncs every commit, so nothing
        // answered 201 is lost when the machine stops.
        QSqlQuery query(db);
        for (const char *pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"}) {
            if (!query.exec(QString::fromLatin1(pragma))) {
                const QString reason = QStringLiteral("%1: %2").arg(QString::fromLatin1(pragma), sqlReason(query));
                db.close();
                return fail(reason);
            }
        }
    }
    return db;
}

// Caches prepared statements by connection name and SQL text. Only the map lookup takes the lock;
// the statements themselves are used only by the thread that owns the connection. Gives nullptr
// after logging when preparing fails.
QSqlQuery *Store::kept(QSqlDatabase &db, const QString &sql)
{
    std::map<QString, QSqlQuery> *mine = nullptr;
    {
        std::lock_guard lock(namesMutex_);
        // std::map keeps an element's address while other threads insert, so this pointer stays
        // usable after the lock is released, until forgetStatements erases the entry.
        mine = &statements_[db.connectionName()];
    }
    // Only this thread uses its own statements.
    auto found = mine->find(sql);
    if (found == mine->end()) {
        QSqlQuery query(db);
        if (!query.prepare(sql)) {
            failed(QStringLiteral("preparing a statement"), sqlReason(query));
            return nullptr;
        }
        // The SQL text is the key, so the same string always finds the statement prepared for it
        // the first time.
        found = mine->emplace(sql, std::move(query)).first;
    }
    return &found->second;
}

void Store::forgetStatements(const QString &name)
{
    std::lock_guard lock(namesMutex_);
    statements_.erase(name);
}

// Statements are dropped before the connection is removed. A thread that never made a connection
// has no entry in names_, so nothing is removed.
void Store::closeThreadConnection()
{
    const QString name = connectionName();
    forgetStatements(name);
    {
        std::lock_guard lock(namesMutex_);
        if (names_.erase(name) == 0)
            return;
    }
    QSqlDatabase::removeDatabase(name);
}

// Always gives an empty DatabaseFailure, so callers can write return failed(...). Only PostgreSQL
// is probed: a failing SELECT 1 closes the connection, and connection() reopens it on the next
// call.
DatabaseFailure Store::failed(const QString &what, const QString &why)
{
    qCWarning(boardLog).noquote() << what << "failed:" << why;
    // A connection the server dropped is opened afresh on the next request.
    const QString name = connectionName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (location_.dialect == Dialect::PostgreSQL && db.isOpen()) {
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT 1")))
                db.close();
        }
    }
    return {};
}

// A duplicate id or token_hash makes the insert fail. That comes back as a DatabaseFailure, not as
// false.
Stored<bool> Store::addPlayer(const PlayerRow &player, qint64 nowMs)
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    QSqlQuery query(*db);
    if (!execute(query, QStringLiteral("INSERT INTO players (id, name, token_hash, created_ms) VALUES (?, ?, ?, ?)"),
                 {player.id, player.name, player.tokenHash, nowMs}))
        return failed(QStringLiteral("adding a player"), sqlReason(query));
    return true;
}

Stored<std::optional<PlayerRow>> Store::playerByTokenHash(const QString &tokenHash)
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    // The scope guard finishes the kept statement on every return path, releasing its result
    // before the statement's next use.
    QSqlQuery *query = kept(*db, QStringLiteral("SELECT id, name, token_hash FROM players WHERE token_hash = ?"));
    if (!query)
        return DatabaseFailure{};
    const auto done = qScopeGuard([query] { query->finish(); });
    if (!executeKept(*query, {tokenHash}))
        return failed(QStringLiteral("finding a player"), sqlReason(*query));
    // No player with that hash gives an empty optional, which is not the same as a failure.
    if (!query->next())
        return std::optional<PlayerRow>();
    return std::optional(PlayerRow{query->value(0).toString(), query->value(1).toString(), query->value(2).toString()});
}

namespace {

// The order here is the order of the indices runFrom reads, and the two must change together.
const QString runColumns = QStringLiteral(
    "r.id, r.player, p.name, r.pack, r.stage, r.mode, r.lap, r.path, r.arrived_ms, r.rank");

RunRow runFrom(const QSqlQuery &query)
{
    RunRow run;
    run.id = query.value(0).toString();
    run.player = query.value(1).toString();
    run.playerName = query.value(2).toString();
    run.pack = query.value(3).toString();
    run.stage = query.value(4).toInt();
    run.mode = query.value(5).toString();
    run.lap = query.value(6).toLongLong();
    run.path = query.value(7).toString();
    run.arrivedMs = query.value(8).toLongLong();
    run.rank = query.value(9).toLongLong();
    return run;
}

} // namespace

// Uses the same join to players as the other readers, so the row carries the player's current
// name.
Stored<std::optional<RunRow>> Store::run(const QString &id)
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    QSqlQuery *query = kept(*db, QStringLiteral("SELECT ") + runColumns + QStringLiteral(" FROM runs r JOIN players p ON p.id = r.player WHERE r.id = ?"));
    if (!query)
        return DatabaseFailure{};
    const auto done = qScopeGuard([query] { query->finish(); });
    if (!executeKept(*query, {id}))
        return failed(QStringLiteral("reading a run"), sqlReason(*query));
    if (!query->next())
        return std::optional<RunRow>();
    return std::optional(runFrom(*query));
}

// Gives RunAdded with the new run's rank, or RunAlreadyThere with the stored row when that id was
// written before.
Stored<RunOutcome> Store::addRun(const RunRow &run)
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    if (!db->transaction())
        return failed(QStringLiteral("beginning a run's transaction"), db->lastError().text());
    auto fail = [&](const QString &what, const QSqlQuery &query) {
        const QString why = sqlReason(query);
        db->rollback();
        return failed(what, why);
    };
    // Stays 0 only when nothing was inserted, because the rank subquery gives at least 1.
    qint64 rank = 0;
    {
        // Written first, so SQLite takes its write lock before anything is read. Its rank is
        // worked out as it is written: one ahead of it for every other player whose best is
        // faster, or as fast and earlier.
        QSqlQuery *query = kept(*db, QStringLiteral(
            "INSERT INTO runs (id, player, pack, stage, mode, lap, path, arrived_ms, rank)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1 + (SELECT COUNT(*) FROM bests"
            " WHERE pack = ? AND stage = ? AND mode = ? AND player <> ?"
            " AND (lap < ? OR (lap = ? AND (arrived_ms < ? OR (arrived_ms = ? AND run < ?))))))"
            " ON CONFLICT (id) DO NOTHING RETURNING rank"));
        if (!query) {
            db->rollback();
            return DatabaseFailure{};
        }
        const auto done = qScopeGuard([query] { query->finish(); });
        // Values bind in place order: the eight columns, then pack, stage, mode and player for the
        // subquery, then lap twice, arrivedMs twice and the id. For example, other players' bests
        // of lap 900, lap 1000 arriving earlier, and lap 1000 arriving later give this run's lap
        // 1000 a rank of 1 + 2 = 3.
        if (!executeKept(*query, {run.id, run.player, run.pack, run.stage, run.mode, run.lap, run.path, run.arrivedMs,
                                  run.pack, run.stage, run.mode, run.player, run.lap, run.lap, run.arrivedMs,
                                  run.arrivedMs, run.id}))
            return fail(QStringLiteral("writing a run"), *query);
        // With DO NOTHING on a duplicate id, RETURNING yields no row, so the rank stays 0.
        if (query->next())
            rank = query->value(0).toLongLong();
    }
    if (rank == 0) {
        // Sent before, maybe to another board on this database: it answers as it did then.
        db->rollback();
        // The rollback has already ended the write, so run() reads the stored row through its own
        // kept statement on this connection.
        auto existing = this->run(run.id);
        if (std::holds_alternative<DatabaseFailure>(existing))
            return DatabaseFailure{};
        auto &row = std::get<std::optional<RunRow>>(existing);
        // An id that conflicted but cannot be read back is reported as a failure.
        if (!row)
            return failed(QStringLiteral("reading a run sent twice"), QStringLiteral("the run is not there"));
        return RunOutcome{RunAlreadyThere{*row}};
    }
    {
        // Only a strictly faster lap replaces a player's best. An equal lap keeps the earlier run
        // and its earlier arrival, which is what the tie-breaks in rank and in top rely on.
        QSqlQuery *query = kept(*db, QStringLiteral(
            "INSERT INTO bests (pack, stage, mode, player, lap, arrived_ms, run) VALUES (?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (pack, stage, mode, player) DO UPDATE"
            " SET lap = excluded.lap, arrived_ms = excluded.arrived_ms, run = excluded.run"
            " WHERE excluded.lap < bests.lap"));
        if (!query) {
            db->rollback();
            return DatabaseFailure{};
        }
        const auto done = qScopeGuard([query] { query->finish(); });
        if (!executeKept(*query, {run.pack, run.stage, run.mode, run.player, run.lap, run.arrivedMs, run.id}))
            return fail(QStringLiteral("writing a best"), *query);
    }
    // When the commit fails, the transaction is rolled back explicitly before the failure is
    // reported.
    if (!db->commit()) {
        const QString why = db->lastError().text();
        db->rollback();
        return failed(QStringLiteral("committing a run"), why);
    }
    return RunOutcome{RunAdded{rank}};
}

// Ordered as the rank counts them: lap, then arrival, then run id. The query is forward-only
// because each row is read once.
Stored<std::vector<TopEntry>> Store::top(const QString &pack, int stage, const QString &mode, int limit)
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    QSqlQuery query(*db);
    query.setForwardOnly(true);
    if (!execute(query,
                 QStringLiteral("SELECT p.name, b.lap, b.run, b.arrived_ms FROM bests b JOIN players p ON p.id = b.player"
                                " WHERE b.pack = ? AND b.stage = ? AND b.mode = ?"
                                " ORDER BY b.lap, b.arrived_ms, b.run LIMIT ?"),
                 {pack, stage, mode, limit}))
        return failed(QStringLiteral("reading a top list"), sqlReason(query));
    std::vector<TopEntry> entries;
    while (query.next())
        entries.push_back({query.value(0).toString(), query.value(1).toLongLong(), query.value(2).toString(),
                           query.value(3).toLongLong()});
    return entries;
}

// Gives false, with nothing written, when a pack with that id already exists: DO NOTHING returns
// no row and the transaction is rolled back.
Stored<bool> Store::addPack(const PackRow &pack)
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    if (!db->transaction())
        return failed(QStringLiteral("beginning a pack's transaction"), db->lastError().text());
    auto fail = [&](const QString &what, const QSqlQuery &query) {
        const QString why = sqlReason(query);
        db->rollback();
        return failed(what, why);
    };
    QSqlQuery query(*db);
    if (!execute(query,
                 QStringLiteral("INSERT INTO packs (id, title, author, ini, stage_count, uploader, created_ms)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO NOTHING RETURNING id"),
                 {pack.id, pack.title, pack.author, pack.ini, pack.stageCount, pack.uploader, pack.createdMs}))
        return fail(QStringLiteral("writing a pack"), query);
    if (!query.next()) {
        query.finish();
        db->rollback();
        return false;
    }
    // Finishing releases the RETURNING row before the same query object is prepared again for the
    // pictures.
    query.finish();
    // Picture i is written as stage i + 1, so pack.pictures[0] is stage 1.
    for (std::size_t i = 0; i < pack.pictures.size(); ++i)
        if (!execute(query, QStringLiteral("INSERT INTO pack_pictures (pack, stage, picture) VALUES (?, ?, ?)"),
                     {pack.id, static_cast<int>(i + 1), pack.pictures[i]}))
            return fail(QStringLiteral("writing a pack's picture"), query);
    for (const PackTime &time : pack.times)
        if (!execute(query, QStringLiteral("INSERT INTO pack_times (pack, stage, mode, lap) VALUES (?, ?, ?, ?)"),
                     {pack.id, time.stage, time.mode, time.lap}))
            return fail(QStringLiteral("writing a pack's times"), query);
    query.finish();
    if (!db->commit()) {
        const QString why = db->lastError().text();
        db->rollback();
        return failed(QStringLiteral("committing a pack"), why);
    }
    return true;
}

// Runs on the caller's connection and groups times by pack id, each group ordered by stage and
// then mode. The last column becomes the proven flag.
Stored<std::map<QString, std::vector<PackTime>>> Store::packTimes(QSqlDatabase &db, const QString &pack)
{
    QSqlQuery query(db);
    // Proven: the pack's uploader sent a run of that stage and mode at exactly that lap.
    const QString sql = QStringLiteral(
        "SELECT t.pack, t.stage, t.mode, t.lap,"
        " CASE WHEN EXISTS (SELECT 1 FROM runs r WHERE r.player = k.uploader AND r.pack = t.pack"
        " AND r.stage = t.stage AND r.mode = t.mode AND r.lap = t.lap) THEN 1 ELSE 0 END"
        " FROM pack_times t JOIN packs k ON k.id = t.pack");
    const QString order = QStringLiteral(" ORDER BY t.pack, t.stage, t.mode");
    // A null pack means every pack; packs() passes QString() to read them all in one query.
    const bool read = pack.isNull() ? execute(query, sql + order, {})
                                    : execute(query, sql + QStringLiteral(" WHERE t.pack = ?") + order, {pack});
    if (!read)
        return failed(QStringLiteral("reading packs' times"), sqlReason(query));
    std::map<QString, std::vector<PackTime>> times;
    while (query.next())
        times[query.value(0).toString()].push_back({query.value(1).toInt(), query.value(2).toString(),
                                                    query.value(3).toLongLong(), query.value(4).toInt() != 0});
    return times;
}

namespace {

const QString packColumns = QStringLiteral("id, title, author, ini, stage_count, uploader, created_ms");

PackRow packFrom(const QSqlQuery &query)
{
    PackRow pack;
    pack.id = query.value(0).toString();
    pack.title = query.value(1).toString();
    pack.author = query.value(2).toString();
    pack.ini = query.value(3).toString();
    pack.stageCount = query.value(4).toInt();
    pack.uploader = query.value(5).toString();
    pack.createdMs = query.value(6).toLongLong();
    return pack;
}

} // namespace

Stored<std::optional<PackRow>> Store::pack(const QString &id, bool withPictures)
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    QSqlQuery query(*db);
    if (!execute(query, QStringLiteral("SELECT ") + packColumns + QStringLiteral(" FROM packs WHERE id = ?"), {id}))
        return failed(QStringLiteral("reading a pack"), sqlReason(query));
    if (!query.next())
        return std::optional<PackRow>();
    PackRow pack = packFrom(query);
    auto times = packTimes(*db, id);
    if (std::holds_alternative<DatabaseFailure>(times))
        return DatabaseFailure{};
    // operator[] gives an empty vector for a pack that has no times.
    pack.times = std::move(std::get<std::map<QString, std::vector<PackTime>>>(times)[id]);
    if (withPictures) {
        // The query object is reused for the pictures, ordered by stage so that index i is stage i
        // + 1, as addPack wrote them.
        if (!execute(query, QStringLiteral("SELECT picture FROM pack_pictures WHERE pack = ? ORDER BY stage"), {id}))
            return failed(QStringLiteral("reading a pack's pictures"), sqlReason(query));
        while (query.next())
            pack.pictures.push_back(query.value(0).toByteArray());
    }
    return std::optional(std::move(pack));
}

// Packs are listed by created_ms and then id. Their times are read once, for all packs, rather
// than once per pack.
Stored<std::vector<PackRow>> Store::packs()
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    QSqlQuery query(*db);
    if (!execute(query, QStringLiteral("SELECT ") + packColumns + QStringLiteral(" FROM packs ORDER BY created_ms, id"), {}))
        return failed(QStringLiteral("listing packs"), sqlReason(query));
    std::vector<PackRow> packs;
    while (query.next())
        packs.push_back(packFrom(query));
    // The listing is finished before packTimes runs its own query on the same connection.
    query.finish();
    auto times = packTimes(*db, QString());
    if (std::holds_alternative<DatabaseFailure>(times))
        return DatabaseFailure{};
    auto &byPack = std::get<std::map<QString, std::vector<PackTime>>>(times);
    for (PackRow &pack : packs)
        pack.times = std::move(byPack[pack.id]);
    return packs;
}

// Stage is 1-based, as addPack numbers the pictures. A missing picture gives an empty optional
// rather than a failure.
Stored<std::optional<QByteArray>> Store::packPicture(const QString &id, int stage)
{
    auto db = connection();
    if (!db)
        return DatabaseFailure{};
    QSqlQuery query(*db);
    if (!execute(query, QStringLiteral("SELECT picture FROM pack_pictures WHERE pack = ? AND stage = ?"), {id, stage}))
        return failed(QStringLiteral("reading a pack's picture"), sqlReason(query));
    if (!query.next())
        return std::optional<QByteArray>();
    return std::optional(query.value(0).toByteArray());
}

} // namespace zam::board
