// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/board/web/headlesschromium.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace zam::boardweb {

namespace {
// A cold chromium on a loaded two-core machine takes seconds; the page's own waits run on
// virtual time and cost none of this.
constexpr int runLimitMs = 180000;
} // namespace

// Starts the program once with fixed headless flags, then the caller's `what`, then `url` last. It
// returns standard output only when chromium started, finished within the limit and exited
// normally with code 0. Otherwise it returns nothing and sets `failure`, which is left untouched
// on success.
std::optional<QByteArray> HeadlessChromium::run(const QStringList &what, const QString &url, QString &failure) const
{
    if (program_.isEmpty()) {
        failure = QStringLiteral("chromium is missing; scripts/install-deps test installs it");
        return std::nullopt;
    }
    // A profile and a home of its own: nothing read from or left in the tester's.
    QTemporaryDir profile;
    if (!profile.isValid()) {
        failure = QStringLiteral("no temporary profile folder: %1").arg(profile.errorString());
        return std::nullopt;
    }
    // The user data folder sits inside the temporary folder, so it and everything chromium writes
    // there is removed when `profile` goes out of scope at return.
    QStringList arguments{
        QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
        QStringLiteral("--disable-quic"), QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"), QStringLiteral("--user-data-dir=") + profile.filePath(QStringLiteral("profile")),
        QStringLiteral("--no-proxy-server"), QStringLiteral("--disable-dev-shm-usage"),
        // Pixels as the page draws them: one to a CSS pixel, colours untouched.
        QStringLiteral("--force-device-scale-factor=1"), QStringLiteral("--force-color-profile=srgb"),
        QStringLiteral("--hide-scrollbars"), QStringLiteral("--window-size=1000,1000"),
        QStringLiteral("--virtual-time-budget=20000")};
    arguments += what;
    arguments += url;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME points at the same temporary folder, so whatever chromium writes under the home
    // directory lands there too.
    env.insert(QStringLiteral("HOME"), profile.path());
    QProcess chromium;
    chromium.setProcessEnvironment(env);
    chromium.start(program_, arguments);
    if (!chromium.waitForStarted(runLimitMs)) {
        failure = QStringLiteral("%1 did not start: %2").arg(program_, chromium.errorString());
        return std::nullopt;
    }
    // On timeout the process is killed and awaited again, so it has ended before the temporary
    // folder is removed. The message gives the limit in whole seconds, 180.
    if (!chromium.waitForFinished(runLimitMs)) {
        chromium.kill();
        chromium.waitForFinished(runLimitMs);
        failure = QStringLiteral("chromium did not finish within %1 s on %2").arg(runLimitMs / 1000).arg(url);
        return std::nullopt;
    }
    const QByteArray out = chromium.readAllStandardOutput();
    // A crash counts as failure even if its exit code reads 0. Only the last 4000 bytes of
    // standard error go into the message.
    if (chromium.exitStatus() != QProcess::NormalExit || chromium.exitCode() != 0) {
        failure = QStringLiteral("chromium ended with status %1 on %2: %3")
                      .arg(chromium.exitCode())
                      .arg(url, QString::fromUtf8(chromium.readAllStandardError().right(4000)));
        return std::nullopt;
    }
    return out;
}

std::optional<QString> HeadlessChromium::dumpDom(const QString &url, QString &failure) const
{
    // The DOM arrives on standard output and is decoded as UTF-8.
    const auto out = run({QStringLiteral("--dump-dom")}, url, failure);
    if (!out)
        return std::nullopt;
    return QString::fromUtf8(*out);
}

bool HeadlessChromium::screenshot(const QString &url, const QString &file, QString &failure) const
{
    // True only means chromium exited with code 0; whether it wrote `file` is not checked here.
    return run({QStringLiteral("--screenshot=") + file}, url, failure).has_value();
}

} // namespace zam::boardweb
