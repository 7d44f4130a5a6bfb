// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "logic/stagepicture.h"
#include "tests/board/boardhttp.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Runs that clear the stages the game ships (the board's pack "builtin"), made as the game
// would send them, for the tests and the benchmark that drive a real board.
namespace zamtest {

// Stage N's picture, read from `dataFolder`/zam-stN.bmp as the board reads its own copy.
std::optional<zam::StagePicture> shippedStage(const QString &dataFolder, int stage);

struct RunToSend {
    QString id; // a fresh UUID, without braces
    int stage = 0;
    zam::Mode mode = zam::Mode::Normal;
    qint64 lap = 0;
    QString path; // as the history keeps it
};

// A run over a clearing path of about `points` points (one a tick), at the lap it really takes.
// Nothing when the stage's goal cannot be reached.
std::optional<RunToSend> clearRun(const zam::StagePicture &picture, int stage, zam::Mode mode, int points);

// The same path claimed a tick faster than it is: the replay refuses it, after playing it all.
RunToSend forged(RunToSend run);

QString modeName(zam::Mode mode);

// The body of POST /v1/runs for `run` on the pack "builtin".
QByteArray runBody(const RunToSend &run);

// POST /v1/runs of `run` as the player of `token`.
zam::test::Reply sendRun(httplib::Client &client, const RunToSend &run, const QString &token);
// GET /v1/packs/builtin/stages/N/MODE/top?limit=100
zam::test::Reply top(httplib::Client &client, int stage, zam::Mode mode);

} // namespace zamtest
