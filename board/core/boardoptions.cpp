// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/boardoptions.h"

#include <limits>

namespace zam::board {
namespace {

std::optional<int> wholeNumber(const QString &text, int least, int most)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < least || value > most)
        return std::nullopt;
    return static_cast<int>(value);
}

// HOST:PORT, with an IPv6 address in brackets: [::1]:8750.
bool parseListen(const QString &text, BoardOptions &options)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    else if (host.contains(u':'))
        return false;
    const auto port = wholeNumber(text.mid(colon + 1), 0, 65535);
    if (host.isEmpty() || !port)
        return false;
    options.host = host;
    options.port = *port;
    return true;
}

} // namespace

std::variant<BoardOptions, HelpAsked, VersionAsked, OptionsRefusal>
parseBoardOptions(const QStringList &arguments, const QString &defaultDataFolder)
{
    BoardOptions options;
    bool dataGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> value;
        if (const qsizetype equals = name.indexOf(u'='); name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
        }
        if (name == QLatin1String("--help") || name == QLatin1String("-h"))
            return HelpAsked{};
        if (name == QLatin1String("--version"))
            return VersionAsked{};
        static const QStringList withValue{
            QStringLiteral("--listen"), QStringLiteral("--data"), QStringLiteral("--database"),
            QStringLiteral("--tls-cert"), QStringLiteral("--tls-key"), QStringLiteral("--threads"),
            QStringLiteral("--limit-address"), QStringLiteral("--limit-player")};
        if (!withValue.contains(name))
            return OptionsRefusal{QStringLiteral("unknown option %1 (see --help)").arg(name)};
        if (!value) {
            if (i + 1 >= arguments.size())
                return OptionsRefusal{QStringLiteral("%1 needs a value").arg(name)};
            value = arguments[++i];
        }
        if (name == QLatin1String("--listen")) {
            if (!parseListen(*value, options))
                return OptionsRefusal{QStringLiteral("--listen takes HOST:PORT, e.g. 127.0.0.1:8750, not %1").arg(*value)};
        } else if (name == QLatin1String("--data")) {
            if (value->isEmpty())
                return OptionsRefusal{QStringLiteral("--data needs a folder")};
            options.dataFolder = *value;
            dataGiven = true;
        } else if (name == QLatin1String("--database")) {
            auto url = parseDatabaseUrl(*value);
            if (const auto *refusal = std::get_if<DatabaseUrlRefusal>(&url))
                return OptionsRefusal{QStringLiteral("--database: %1").arg(refusal->reason)};
            options.database = std::get<DatabaseUrl>(url);
        } else if (name == QLatin1String("--tls-cert")) {
            options.tlsCert = *value;
        } else if (name == QLatin1String("--tls-key")) {
            options.tlsKey = *value;
        } else {
            const int most = name == QLatin1String("--threads") ? 256 : 1000000;
            const int least = name == QLatin1String("--threads") ? 1 : 0;
            const auto number = wholeNumber(*value, least, most);
            if (!number)
                return OptionsRefusal{QStringLiteral("%1 takes a whole number from %2 to %3, not %4").arg(name).arg(least).arg(most).arg(*value)};
            if (name == QLatin1String("--threads"))
                options.threads = *number;
            else if (name == QLatin1String("--limit-address"))
                options.limitAddress = *number;
            else
                options.limitPlayer = *number;
        }
    }
    if (dataGiven && options.database)
        return OptionsRefusal{QStringLiteral("--data and --database exclude each other")};
    if (options.tlsCert.isEmpty() != options.tlsKey.isEmpty())
        return OptionsRefusal{QStringLiteral("--tls-cert and --tls-key go together")};
    if (!options.database && !dataGiven)
        options.dataFolder = defaultDataFolder;
    return options;
}

QString boardHelpText()
{
    return QStringLiteral(
        "Usage: zamroku-board [OPTION]...\n"
        "The world board of ザムロク: it keeps the players' best laps and takes a run only when\n"
        "the game's own rules, replaying its path, arrive at the lap it claims.\n"
        "\n"
        "  --listen HOST:PORT     where to accept connections (default 127.0.0.1:8750);\n"
        "                         port 0 picks a free one. Once connections are accepted the\n"
        "                         board prints \"zamroku-board: listening on URL\".\n"
        "  --data DIR             keep everything in DIR/board.sqlite, made on the first start\n"
        "                         (default: the user's data folder, …/zamroku-board)\n"
        "  --database URL         keep everything in PostgreSQL instead:\n"
        "                         postgresql://USER[:PASSWORD]@HOST:PORT/DB; without a password\n"
        "                         in the URL, PGPASSWORD or ~/.pgpass gives it. Several boards\n"
        "                         may share one database.\n"
        "  --tls-cert FILE        answer HTTPS with this certificate (PEM) …\n"
        "  --tls-key FILE         … and this private key (PEM)\n"
        "  --threads N            connections served at once (default 64)\n"
        "  --limit-address N      requests a minute from one address (default 600, 0: no limit)\n"
        "  --limit-player N       runs a minute from one player (default 60, 0: no limit)\n"
        "  --help                 show this and stop\n"
        "  --version              show the version and stop\n"
        "\n"
        "Over a limit the board answers 429 with Retry-After. The board exits with a one-line\n"
        "reason when its database cannot be opened or brought up to date, or its address\n"
        "cannot be bound. SIGINT or SIGTERM stop it after the requests under way.\n"
        "The API is described in docs/board-api.md.\n");
}

} // namespace zam::board
