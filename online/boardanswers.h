// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace zam::online {

// What the board's calls answer, read from their JSON. Each reader gives nothing when a field
// is missing or of the wrong type: the answer is then not understood as a whole.

struct NewPlayer {
    QString player; // the player's id (UUID)
    QString token;  // shown once by the board; keep it (TokenStore)
};

// A run as the game sends it.
struct RunToSend {
    QString id; // a UUID made once per run, so a run sent again is known
    QString pack = QStringLiteral("builtin");
    int stage = 1;
    Mode mode = Mode::Normal;
    LapTime lap = 0;
    QString path; // the run history's text, "tick x y;…"

    QByteArray body() const;
};

struct RunTaken {
    QString run;
    int rank = 0;
    LapTime lap = 0;
};

struct TopEntry {
    int rank = 0;
    QString name;
    LapTime lap = 0;
    QString run;
    QDateTime at;
};

struct BoardRun {
    QString run;
    QString pack;
    int stage = 0;
    Mode mode = Mode::Normal;
    LapTime lap = 0;
    QString name;
    QDateTime at;
    QString path;
};

struct AuthorTime {
    int stage = 0;
    Mode mode = Mode::Normal;
    LapTime lap = 0;
    bool proven = false;
};

struct PackEntry {
    QString pack;
    QString title;
    QString author;
    int stages = 0;
    std::vector<AuthorTime> times;
};

QString modeWord(Mode mode);

std::optional<NewPlayer> newPlayerFrom(const QJsonObject &answer);
std::optional<RunTaken> runTakenFrom(const QJsonObject &answer);
std::optional<std::vector<TopEntry>> topFrom(const QJsonObject &answer);
std::optional<BoardRun> boardRunFrom(const QJsonObject &answer);
std::optional<std::vector<PackEntry>> packsFrom(const QJsonObject &answer);

} // namespace zam::online
