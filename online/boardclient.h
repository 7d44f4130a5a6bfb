// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "online/boardanswers.h"
#include "online/boardresult.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QNetworkReply;

namespace zam::online {

// How patient the client is. The defaults suit a player's game; tests shorten the waits.
struct BoardClientOptions {
    int transferTimeoutMs = 15'000;      // no byte moving for this long ends the attempt
    qint64 answerCap = 16 * 1024 * 1024; // an answer past this is cut off and not trusted
    int attempts = 4;                    // tries of one call, the first included
    int firstBackoffMs = 500;            // the wait before the second try, doubled for each next
    int longestWaitMs = 60'000;          // no wait between tries is longer, Retry-After included
};

// The game's client of one world board. Every call returns at once; its result comes to the
// callback later, on the thread the client lives in, while that thread's event loop runs. A
// call that meets a network error, a 5xx or a 429 is tried again after a wait (the board's
// Retry-After when it gives one), at most `attempts` times; a 4xx is the board's answer and is
// not. A client destroyed with calls under way drops them without calling back.
class BoardClient : public QObject {
    Q_OBJECT

public:
    template <typename Value>
    using Done = std::function<void(BoardResult<Value>)>;

    struct Healthy {};

    // `address` as boardAddressFrom() gives it.
    explicit BoardClient(QUrl address, BoardClientOptions options = {}, QObject *parent = nullptr);
    ~BoardClient() override;

    const QUrl &address() const { return address_; }
    // The player's token for the calls that write; it goes into the Authorization header only.
    void setToken(const QString &token) { token_ = token; }
    bool hasToken() const { return !token_.isEmpty(); }

    void health(Done<Healthy> done);
    // Tried again like every call: an answer lost on the way may leave a player on the board
    // whose token nobody holds, which costs nothing. A run sent again is known by its id.
    void registerPlayer(const QString &name, Done<NewPlayer> done);
    void sendRun(const RunToSend &run, Done<RunTaken> done);
    void top(const QString &pack, int stage, Mode mode, int limit, Done<std::vector<TopEntry>> done);
    void run(const QString &runId, Done<BoardRun> done);
    void packs(Done<std::vector<PackEntry>> done);

private:
    // What one call came to before its answer's body is read for values.
    using Answer = BoardResult<QJsonObject>;

    struct Call {
        QByteArray verb;
        QString path;
        QByteArray body;
        bool withToken = false;
        int attempt = 1;
        std::function<void(Answer)> done;
    };
    struct InFlight;

    template <typename Value, typename Reader>
    void call(QByteArray verb, QString path, QByteArray body, bool withToken, Done<Value> done, Reader reader);
    void start(std::shared_ptr<Call> call);
    void finish(QNetworkReply *reply);
    bool retryLater(const std::shared_ptr<Call> &call, int waitMs);
    int backoffMs(int attempt) const;
    QUrl urlOf(const QString &path) const;
    BoardFailure failure(const QString &reason, const QUrl &url, int status, const QString &qtError) const;
    QString withoutToken(QString text) const;

    QUrl address_;
    BoardClientOptions options_;
    QString token_;
    QNetworkAccessManager network_{this}; // a child, so that it moves with the client to another thread
    std::vector<std::unique_ptr<InFlight>> inFlight_;
};

} // namespace zam::online
