// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/historyrows.h"
#include "logic/history/runhistory.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace zam {

// A best lap's run on its way to a world board, as the board is to be sent it.
struct OutboxRun {
    QString board;  // the board's address
    QString pack;   // the pack's id on the board ("builtin" or an uploaded one's)
    int stage = 1;
    Mode mode = Mode::Normal;
    LapTime lap = 0;
    QString holder; // the name the player plays under
    QString path;   // the clear's line as pathtext.h writes it
    bool operator==(const OutboxRun &) const = default;
};

// A queued run that waits for its board, with its id (the UUID the board knows it by).
struct WaitingRun {
    QString id;
    OutboxRun run;
    QDateTime queued;
    int attempts = 0; // sends that did not reach the board, or that it did not take yet
};

// A run the board would not take, with its word for why and the reason in the player's words.
struct RefusedRun {
    QString id;
    OutboxRun run;
    QString code;
    QString reason;
};

// The runs waiting to be sent to a world board, in the history database beside the runs (the
// table `outbox`). A run is queued before it is sent, so no network, a board down or a game
// killed half-way loses it: it waits and is sent later. A run the board refused is never sent
// again, and told to the player once. Each step is one statement: a crash between two leaves
// each run in one state or the next, never lost.
//
// Goes through the history's own connection: the same lock, the same checks and moving aside of
// a damaged file.
class Outbox {
public:
    explicit Outbox(RunHistory &history) : history_(history) {}

    // Queues a run; its new id. Makes the history file when there is none.
    HistoryRead<QString> queue(const OutboxRun &run, const QDateTime &queued = QDateTime::currentDateTimeUtc());

    // The runs waiting for `board`, oldest first.
    HistoryRead<std::vector<WaitingRun>> waitingFor(const QString &board);

    // Each of these changes a waiting run only, and reads true when there was one by that id: a
    // run sent or refused stays so.
    HistoryRead<bool> markSent(const QString &id);
    // A send that did not reach the board (no network, a 5xx): one more attempt, still waiting.
    HistoryRead<bool> markAttempted(const QString &id);
    HistoryRead<bool> markRefused(const QString &id, const QString &code, const QString &reason);

    // The refused runs the player was not told of yet, in the order they were queued.
    HistoryRead<std::vector<RefusedRun>> refusalsNotTold();
    // True when it was a refusal not yet told.
    HistoryRead<bool> markTold(const QString &id);

private:
    // One statement changing at most one row, `values` bound in order; whether it changed one.
    HistoryRead<bool> change(const QString &sql, const QVariantList &values);

    RunHistory &history_;
};

// The statements that make the outbox table and its index when missing.
QStringList outboxSchema();

} // namespace zam
