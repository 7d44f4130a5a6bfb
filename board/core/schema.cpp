// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <vector>

namespace zam::board {
namespace {

// Each step's statements; {BYTES} is the one word the two databases spell apart, and a
// statement marked {POSTGRESQL} is PostgreSQL's alone.
const std::vector<QStringList> &migrations()
{
    // Step n is element n-1, and latestSchemaVersion is the number of steps. A new step therefore
    // goes at the end. A step already listed must not change, because databases already past it
    // never run it again.
    static const std::vector<QStringList> steps{
        // 1: players, packs, runs and each player's best per stage and mode.
        {
            QStringLiteral("CREATE TABLE players ("
                           " id TEXT PRIMARY KEY,"
                           " name TEXT NOT NULL,"
                           " token_hash TEXT NOT NULL UNIQUE,"
                           " created_ms BIGINT NOT NULL)"),
            QStringLiteral("CREATE TABLE packs ("
                           " id TEXT PRIMARY KEY,"
                           " title TEXT NOT NULL,"
                           " author TEXT NOT NULL,"
                           " ini TEXT NOT NULL,"
                           " stage_count BIGINT NOT NULL,"
                           " uploader TEXT NOT NULL REFERENCES players (id),"
                           " created_ms BIGINT NOT NULL)"),
            QStringLiteral("CREATE TABLE pack_pictures ("
                           " pack TEXT NOT NULL REFERENCES packs (id),"
                           " stage BIGINT NOT NULL,"
                           " picture {BYTES} NOT NULL,"
                           " PRIMARY KEY (pack, stage))"),
            QStringLiteral("CREATE TABLE pack_times ("
                           " pack TEXT NOT NULL REFERENCES packs (id),"
                           " stage BIGINT NOT NULL,"
                           " mode TEXT NOT NULL,"
                           " lap BIGINT NOT NULL,"
                           " PRIMARY KEY (pack, stage, mode))"),
            QStringLiteral("CREATE TABLE runs ("
                           " id TEXT PRIMARY KEY,"
                           " player TEXT NOT NULL REFERENCES players (id),"
                           " pack TEXT NOT NULL,"
                           " stage BIGINT NOT NULL,"
                           " mode TEXT NOT NULL,"
                           " lap BIGINT NOT NULL,"
                           " path TEXT NOT NULL,"
                           " arrived_ms BIGINT NOT NULL,"
                           " rank BIGINT NOT NULL)"),
            QStringLiteral("CREATE INDEX runs_by_player ON runs (player, pack, stage, mode, lap)"),
            QStringLiteral("CREATE TABLE bests ("
                           " pack TEXT NOT NULL,"
                           " stage BIGINT NOT NULL,"
                           " mode TEXT NOT NULL,"
                           " player TEXT NOT NULL REFERENCES players (id),"
                           " lap BIGINT NOT NULL,"
                           " arrived_ms BIGINT NOT NULL,"
                           " run TEXT NOT NULL REFERENCES runs (id),"
                           " PRIMARY KEY (pack, stage, mode, player))"),
            QStringLiteral("CREATE INDEX bests_by_lap ON bests (pack, stage, mode, lap, arrived_ms, run)"),
        },
        // 2: a run's path is compressed by LZ4, not PostgreSQL's own compressor, which took a
        // fifth of the database's time for each run written. SQLite stores it as it is.
        {
            QStringLiteral("{POSTGRESQL}ALTER TABLE runs ALTER COLUMN path SET COMPRESSION lz4"),
        },
    };
    return steps;
}

// A {POSTGRESQL} statement becomes empty text on SQLite, and migrateOnce skips empty text. Every
// other statement has {BYTES} replaced: BLOB on SQLite, BYTEA on PostgreSQL. The statement is
// taken by value, so replace works on a copy and not on the static list.
QString dialectText(QString statement, Dialect dialect)
{
    static const QLatin1String postgresOnly("{POSTGRESQL}");
    if (statement.startsWith(postgresOnly))
        return dialect == Dialect::PostgreSQL ? statement.mid(postgresOnly.size()) : QString();
    return statement.replace(QLatin1String("{BYTES}"),
                             dialect == Dialect::SQLite ? QLatin1String("BLOB") : QLatin1String("BYTEA"));
}

// Puts what was being done in front of the driver's last error text.
QString failure(const QString &what, const QSqlQuery &query)
{
    return QStringLiteral("%1: %2").arg(what, query.lastError().text());
}

// Makes and seeds the version table outside the transaction. Both statements can run again
// harmlessly: ON CONFLICT DO NOTHING leaves an existing version row, at whatever version, as it
// is.
std::optional<QString> migrateOnce(QSqlDatabase &db, Dialect dialect)
{
    {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS board_schema (id BIGINT PRIMARY KEY, version BIGINT NOT NULL)")))
            return failure(QStringLiteral("cannot make the version table"), query);
        if (!query.exec(QStringLiteral("INSERT INTO board_schema (id, version) VALUES (1, 0) ON CONFLICT (id) DO NOTHING")))
            return failure(QStringLiteral("cannot write the version table"), query);
    }
    // From here on, every failure goes through fail, which rolls back. The steps below and their
    // version writes are committed together or not at all.
    if (!db.transaction())
        return QStringLiteral("cannot begin a transaction: %1").arg(db.lastError().text());
    auto fail = [&db](const QString &reason) {
        db.rollback();
        return std::optional<QString>(reason);
    };
    int version = 0;
    {
        QSqlQuery query(db);
        // Written first: the lock makes a second board starting now wait for this one.
        if (!query.exec(QStringLiteral("UPDATE board_schema SET version = version WHERE id = 1")))
            return fail(failure(QStringLiteral("cannot lock the version table"), query));
        // A missing row, where next() is false, counts as a failure just as an error from the
        // SELECT does.
        if (!query.exec(QStringLiteral("SELECT version FROM board_schema WHERE id = 1")) || !query.next())
            return fail(failure(QStringLiteral("cannot read the schema version"), query));
        version = query.value(0).toInt();
    }
    // A database already past this board's steps is refused rather than used with a schema this
    // board does not know. For example, version 3 against two steps here fails.
    if (version > latestSchemaVersion())
        return fail(QStringLiteral("the database is of schema version %1, newer than this board's %2").arg(version).arg(latestSchemaVersion()));
    // For example, a database at version 1 with two steps runs only step 2 and ends at version 2.
    // At version 2 the loop does nothing, and the commit below still ends the transaction and
    // releases the row lock.
    for (int step = version + 1; step <= latestSchemaVersion(); ++step) {
        QSqlQuery query(db);
        // A step's statements run in their listed order on one query object.
        for (const QString &statement : migrations()[static_cast<std::size_t>(step - 1)])
            if (const QString text = dialectText(statement, dialect); !text.isEmpty() && !query.exec(text))
                return fail(failure(QStringLiteral("schema step %1 failed").arg(step), query));
        // The version is written after each step, inside the same transaction as the step itself.
        query.prepare(QStringLiteral("UPDATE board_schema SET version = ? WHERE id = 1"));
        query.addBindValue(step);
        if (!query.exec())
            return fail(failure(QStringLiteral("cannot write the schema version"), query));
    }
    if (!db.commit())
        return fail(QStringLiteral("cannot commit the schema: %1").arg(db.lastError().text()));
    return std::nullopt;
}

} // namespace

// The version is derived from the list itself, so it always matches the number of steps.
int latestSchemaVersion()
{
    return static_cast<int>(migrations().size());
}

std::optional<QString> migrateSchema(QSqlDatabase &db, Dialect dialect)
{
    // Two boards making the version table of a new PostgreSQL database at the same moment: one
    // of them fails, and finds the table there when it tries again.
    std::optional<QString> reason;
    // Up to three attempts are made, 200 ms apart. If all of them fail, the reason from the last
    // attempt is returned.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            QThread::msleep(200);
        reason = migrateOnce(db, dialect);
        if (!reason)
            break;
    }
    return reason;
}

} // namespace zam::board
