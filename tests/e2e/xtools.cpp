// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/xtools.h"

#include "tests/e2e/failure.h"

#include <QDir>
#include <QProcess>

#include <utility>

namespace zam::e2e {
namespace {
// Each tool run gets this long to start, and again this long to finish.
constexpr int toolTimeoutMs = 15000;
} // namespace

XTools::XTools(QString shotFolder)
    : shotFolder_(std::move(shotFolder))
{
}

// shots_ rises only when the label changes, so repeated shots with one label overwrite one file.
// For example, labels title, title, menu give 001-title.png twice, then 002-menu.png.
QImage XTools::screenshot(const QString &label)
{
    // Waiting on one thing takes many shots; only the newest of them is worth keeping.
    if (label != lastLabel_)
        ++shots_;
    lastLabel_ = label;
    // The file name is the three-digit, zero-padded shot number followed by the label.
    const QString path = QDir(shotFolder_).filePath(
        QStringLiteral("%1-%2.png").arg(shots_, 3, 10, QLatin1Char('0')).arg(label));
    // Quality 10: the fastest zlib level; a full screen then takes a tenth of a second.
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                   QStringLiteral("-quality"), QStringLiteral("10"), path});
    // lastShot_ is set before the image is read, so even an unreadable shot can be found through
    // lastShotPath.
    lastShot_ = path;
    QImage shot(path);
    // An unreadable PNG becomes a Failure exception, as every tool error in this class does.
    if (shot.isNull())
        throw Failure(QStringLiteral("could not read the screenshot %1").arg(path));
    return shot;
}

void XTools::click(QPoint at)
{
    // --sync waits until the pointer has arrived before pressing button 1.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void XTools::moveTo(QPoint at)
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
}

void XTools::moveAlong(const std::vector<QPoint> &points, std::chrono::microseconds pause)
{
    // The pause is written in seconds with six decimals, so 2500 µs gives "sleep 0.002500".
    const QString sleep = QStringLiteral("sleep %1\n").arg(static_cast<double>(pause.count()) / 1e6, 0, 'f', 6);
    QString script;
    for (const QPoint p : points)
        script += QStringLiteral("mousemove %1 %2\n").arg(p.x()).arg(p.y()) + sleep;
    // The whole path goes to one xdotool process as a script on stdin ("-"), with a sleep after
    // each move, instead of one process per point.
    run(QStringLiteral("xdotool"), {QStringLiteral("-")}, script.toUtf8());
}

void XTools::type(const QString &text)
{
    // Keystrokes are typed 40 ms apart.
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                    QStringLiteral("40"), text});
}

void XTools::key(const QString &name)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
}

void XTools::focus(const XWindow &window)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.id});
}

std::vector<XWindow> XTools::visibleWindows(const QString &name)
{
    // An exit code of 1 is accepted here, as for a search that matches nothing, so that case
    // yields an empty list instead of a Failure.
    const QByteArray ids = run(QStringLiteral("xdotool"),
                               {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--name"), name},
                               {}, true);
    std::vector<XWindow> windows;
    // The output holds one id per line, and blank lines, including the trailing one, are skipped.
    for (const QByteArray &id : ids.split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        // --shell prints X=, Y=, WIDTH=, HEIGHT= lines.
        const QByteArray shell = run(QStringLiteral("xdotool"),
                                     {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                      QString::fromLatin1(id.trimmed())},
                                     {}, true);
        // A default QRect is invalid and stays so unless both WIDTH and HEIGHT arrive positive,
        // which keeps vanished windows out.
        QRect geometry;
        for (const QByteArray &line : shell.split('\n')) {
            // A line without '=' gives indexOf -1, so the whole line goes to toInt. None of the
            // prefixes below match it, so the value is ignored.
            const int value = line.mid(line.indexOf('=') + 1).toInt();
            if (line.startsWith("X="))
                geometry.moveLeft(value);
            else if (line.startsWith("Y="))
                geometry.moveTop(value);
            else if (line.startsWith("WIDTH="))
                geometry.setWidth(value);
            else if (line.startsWith("HEIGHT="))
                geometry.setHeight(value);
        }
        // A window may go away between the search and the question.
        if (geometry.isValid())
            windows.push_back({QString::fromLatin1(id.trimmed()), geometry});
    }
    return windows;
}

QByteArray XTools::run(const QString &program, const QStringList &arguments,
                       const QByteArray &input, bool nothingFoundIsFine)
{
    // Each call starts one fresh process and blocks until it ends or times out.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(toolTimeoutMs))
        throw Failure(QStringLiteral("could not start %1: %2").arg(program, process.errorString()));
    // Closing the write channel gives the tool end of input, which a script read from stdin needs
    // before it can finish.
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(toolTimeoutMs)) {
        // A hung tool is killed and waited for before the Failure is thrown.
        process.kill();
        process.waitForFinished();
        throw Failure(QStringLiteral("%1 %2 did not finish").arg(program, arguments.join(QLatin1Char(' '))));
    }
    // A crash or non-zero exit fails, except exit 1 when nothingFoundIsFine. The tool's stderr
    // goes into the message.
    const bool ok = process.exitStatus() == QProcess::NormalExit
        && (process.exitCode() == 0 || (nothingFoundIsFine && process.exitCode() == 1));
    if (!ok)
        throw Failure(QStringLiteral("%1 %2 failed (exit %3): %4")
                          .arg(program, arguments.join(QLatin1Char(' ')))
                          .arg(process.exitCode())
                          .arg(QString::fromLocal8Bit(process.readAllStandardError())));
    // Standard output is returned only after the process has finished.
    return process.readAllStandardOutput();
}

} // namespace zam::e2e
