// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgbenchrun.h"

#include "postgresserver.h"

#include <QCollator>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace zambench {
namespace {

// Debian's pgbench of the newest server there (the one postgres-server starts).
QString pgbenchProgram()
{
    // Lists the server versions installed under /usr/lib/postgresql and sorts them numerically, so
    // 9 comes before 16, where plain text order would put it after.
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    // Versions are tried newest first, and the first whose bin folder holds a pgbench wins. If
    // none does, a bare pgbench is left for QProcess to find on the PATH.
    for (auto version = versions.crbegin(); version != versions.crend(); ++version) {
        const QString program = QStringLiteral("/usr/lib/postgresql/%1/bin/pgbench").arg(*version);
        if (QFile::exists(program))
            return program;
    }
    return QStringLiteral("pgbench");
}

// Makes the one-line table if it is absent and empties it, so each pgbench run starts from no
// rows. The message level is raised to warning, so CREATE TABLE IF NOT EXISTS on an existing table
// prints no notice.
bool prepareTable(const QUrl &url, QString *why)
{
    bool done = false;
    {
        QSqlDatabase db = zamtest::postgresConnection(url, QStringLiteral("pgbench-table"));
        QSqlQuery query(db);
        // The steps stop at the first failure through &&. Both the database's and the query's last
        // errors go into `why`, since either may hold the reason.
        done = db.open() && query.exec(QStringLiteral("SET client_min_messages = warning"))
               && query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS bench_one_line "
                                            "(id BIGSERIAL PRIMARY KEY, client INTEGER NOT NULL, lap BIGINT NOT NULL, "
                                            "at TIMESTAMPTZ NOT NULL DEFAULT now())"))
               && query.exec(QStringLiteral("TRUNCATE bench_one_line"));
        if (!done)
            *why = db.lastError().text() + u' ' + query.lastError().text();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pgbench-table"));
    return done;
}

} // namespace

std::optional<PgbenchFigures> runPgbench(const QUrl &url, int clients, int seconds, QString *why)
{
    if (!prepareTable(url, why))
        return std::nullopt;
    QProcess pgbench;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The password reaches pgbench through the environment that libpq reads, which keeps it out of
    // the process's arguments.
    environment.insert(QStringLiteral("PGPASSWORD"), url.password()); // never on its command line
    pgbench.setProcessEnvironment(environment);
    // Merged channels put pgbench's errors and its report in one stream. That stream serves both
    // for the figures and for the failure message.
    pgbench.setProcessChannelMode(QProcess::MergedChannels);
    // The database name is the URL path without its leading slash. -n skips pgbench's vacuum of
    // its own standard tables, which this custom script does not use.
    pgbench.start(pgbenchProgram(),
                  {QStringLiteral("-n"), QStringLiteral("-f"), QStringLiteral(ZAM_ONE_LINE_INSERT), QStringLiteral("-c"),
                   QString::number(clients), QStringLiteral("-j"), QStringLiteral("2"), QStringLiteral("-T"),
                   QString::number(seconds), QStringLiteral("-h"), url.host(), QStringLiteral("-p"),
                   QString::number(url.port()), QStringLiteral("-U"), url.userName(), url.path().mid(1)});
    // pgbench gets two minutes beyond its measured time. On a timeout or a non-zero exit it is
    // killed and waited for, and its output goes into the reason.
    if (!pgbench.waitForFinished((seconds + 120) * 1000) || pgbench.exitCode() != 0) {
        *why = QStringLiteral("pgbench: ") + pgbench.errorString() + u' ' + QString::fromUtf8(pgbench.readAll()).trimmed();
        pgbench.kill();
        pgbench.waitForFinished();
        return std::nullopt;
    }
    const QString out = QString::fromUtf8(pgbench.readAll());
    // The rate without initial connection time is taken, so connecting does not weigh in it. Both
    // patterns are static, so they are built only once.
    static const QRegularExpression tps(QStringLiteral("tps = ([0-9.]+) \\(without initial connection time\\)"));
    static const QRegularExpression latency(QStringLiteral("latency average = ([0-9.]+) ms"));
    const auto tpsMatch = tps.match(out);
    const auto latencyMatch = latency.match(out);
    if (!tpsMatch.hasMatch() || !latencyMatch.hasMatch()) {
        *why = QStringLiteral("pgbench said no rate: ") + out.trimmed();
        return std::nullopt;
    }
    return PgbenchFigures{tpsMatch.captured(1).toDouble(), latencyMatch.captured(1).toDouble()};
}

} // namespace zambench
