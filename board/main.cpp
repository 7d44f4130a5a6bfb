// SPDX-License-Identifier: GPL-3.0-or-later
// zamroku-board: the world board's server. See --help and docs/board-api.md.
#include "board/core/api.h"
#include "board/core/boardoptions.h"
#include "board/core/builtinpack.h"
#include "board/core/store.h"
#include "board/http/httpserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <thread>

#include <pthread.h>

namespace {

int refuse(const QString &reason, int code)
{
    // One line: a driver's reason may come in several.
    std::fprintf(stderr, "zamroku-board: %s\n", qPrintable(reason.simplified()));
    return code;
}

sigset_t stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

int main(int argc, char *argv[])
{
    // SIGINT and SIGTERM are taken by one thread of their own, which stops the server calmly;
    // blocked here, before any other thread exists, so none of them is interrupted by one.
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client gone while its answer is written must not end the board.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zamroku-board"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZAM_BOARD_VERSION));

    const QString defaultData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                + QStringLiteral("/zamroku-board");
    const auto parsed = zam::board::parseBoardOptions(QCoreApplication::arguments().mid(1), defaultData);
    if (std::holds_alternative<zam::board::HelpAsked>(parsed)) {
        std::fputs(qPrintable(zam::board::boardHelpText()), stdout);
        return 0;
    }
    if (std::holds_alternative<zam::board::VersionAsked>(parsed)) {
        std::printf("zamroku-board %s\n", ZAM_BOARD_VERSION);
        return 0;
    }
    if (const auto *refusal = std::get_if<zam::board::OptionsRefusal>(&parsed))
        return refuse(refusal->reason, 2);
    const auto &options = std::get<zam::board::BoardOptions>(parsed);

    zam::board::StoreLocation location;
    if (options.database) {
        location.dialect = zam::board::Dialect::PostgreSQL;
        location.postgres = *options.database;
    } else {
        location.sqliteFile = QDir(options.dataFolder).absoluteFilePath(QStringLiteral("board.sqlite"));
    }
    auto opened = zam::board::Store::open(location);
    if (const auto *reason = std::get_if<QString>(&opened))
        return refuse(*reason, 1);
    auto &store = *std::get<std::unique_ptr<zam::board::Store>>(opened);

    zam::board::BuiltinPack builtin = zam::board::BuiltinPack::load();
    if (builtin.pictures.empty())
        return refuse(QStringLiteral("the built-in stages are missing from the program"), 1);

    zam::board::Api api(store, std::move(builtin), {options.limitAddress, options.limitPlayer});
    zam::board::HttpServer server(api, options, [&store] { store.closeThreadConnection(); });
    if (const auto reason = server.bind())
        return refuse(*reason, 1);

    std::atomic<bool> stopping = false;
    std::jthread signalWatch([&](std::stop_token stop) {
        const timespec wait{0, 200 * 1000 * 1000};
        while (!stop.stop_requested()) {
            if (sigtimedwait(&signals, nullptr, &wait) > 0) {
                stopping = true;
                server.stop();
                return;
            }
        }
    });

    // Tests and scripts wait for this line: connections are accepted from here on.
    std::printf("zamroku-board: listening on %s\n", qPrintable(server.url()));
    std::fflush(stdout);

    const bool served = server.run();
    signalWatch.request_stop();
    if (!served && !stopping)
        return refuse(QStringLiteral("stopped accepting connections"), 1);
    return 0;
}
