// SPDX-License-Identifier: GPL-3.0-or-later
#include "shippedruns.h"

#include "assets/imagepicture.h"
#include "logic/history/pathtext.h"
#include "stages/picturefile/stagepicturefile.h"
#include "tests/common/clearpath.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <variant>

namespace zamtest {

// The picture is read from the folder's zam-stN.bmp, so stage 3 reads "<dataFolder>/zam-st3.bmp".
// It is converted only when the load's variant holds a QImage; any other alternative gives
// nothing.
std::optional<zam::StagePicture> shippedStage(const QString &dataFolder, int stage)
{
    const auto read = zam::loadStagePicture(QStringLiteral("%1/zam-st%2.bmp").arg(dataFolder).arg(stage));
    if (const auto *image = std::get_if<QImage>(&read))
        return zam::toStagePicture(*image);
    return std::nullopt;
}

// An empty path from clearPathFor means the goal could not be reached, and that is the only way
// this returns nothing. The lap is worked out from the path itself, so the claimed lap always
// matches the path that is sent.
std::optional<RunToSend> clearRun(const zam::StagePicture &picture, int stage, zam::Mode mode, int points)
{
    const std::vector<zam::PathPoint> path = zam::test::clearPathFor(picture, mode, points);
    if (path.empty())
        return std::nullopt;
    return RunToSend{QUuid::createUuid().toString(QUuid::WithoutBraces), stage, mode, zam::test::lapOf(path),
                     zam::formatPathText(path)};
}

RunToSend forged(RunToSend run)
{
    // A fresh id keeps the forged run from meeting the first run's id, which would count as the
    // same id sent with other content.
    run.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.lap -= 1;
    return run;
}

QString modeName(zam::Mode mode)
{
    return mode == zam::Mode::Reverse ? QStringLiteral("reverse") : QStringLiteral("normal");
}

QByteArray runBody(const RunToSend &run)
{
    // Compact JSON with the pack always "builtin"; the mode goes out as the same lowercase name
    // the board uses in its URLs.
    return QJsonDocument(QJsonObject{
                             {QStringLiteral("id"), run.id},
                             {QStringLiteral("pack"), QStringLiteral("builtin")},
                             {QStringLiteral("stage"), run.stage},
                             {QStringLiteral("mode"), modeName(run.mode)},
                             {QStringLiteral("lap"), run.lap},
                             {QStringLiteral("path"), run.path},
                         })
        .toJson(QJsonDocument::Compact);
}

zam::test::Reply sendRun(httplib::Client &client, const RunToSend &run, const QString &token)
{
    return zam::test::post(client, QStringLiteral("/v1/runs"), runBody(run), token);
}

zam::test::Reply top(httplib::Client &client, int stage, zam::Mode mode)
{
    // 100 is the largest limit the board accepts; a limit of 101 is answered 422.
    return zam::test::get(client, QStringLiteral("/v1/packs/builtin/stages/%1/%2/top?limit=100").arg(stage).arg(modeName(mode)));
}

} // namespace zamtest
