// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/boardclient.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zam::online {

struct BoardClient::InFlight {
    QNetworkReply *reply = nullptr; // ours: deleted when the call ends or the client goes
    std::shared_ptr<Call> call;
    QByteArray body;
    bool tooLarge = false;
};

BoardClient::BoardClient(QUrl address, BoardClientOptions options, QObject *parent)
    : QObject(parent)
    , address_(std::move(address))
    , options_(options)
{
    // The board never redirects; following one could carry the token to another host.
    network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// The replies are ours to end: each is disconnected from the client first, so the finished signal
// that abort() may send never reaches finish() and no callback runs. Then it is deleted at once,
// as the client is going.
BoardClient::~BoardClient()
{
    for (const auto &flight : inFlight_) {
        flight->reply->disconnect(this);
        flight->reply->abort();
        delete flight->reply;
    }
}

void BoardClient::health(Done<Healthy> done)
{
    // No reader from boardanswers is needed: the answer counts as healthy only when its "status"
    // is exactly "ok". Any other JSON object ends as the "unreadable answer" failure.
    call<Healthy>("GET", QStringLiteral("/v1/health"), {}, false, std::move(done),
                  [](const QJsonObject &answer) -> std::optional<Healthy> {
                      if (answer.value(QLatin1String("status")).toString() != QStringLiteral("ok"))
                          return std::nullopt;
                      return Healthy{};
                  });
}

void BoardClient::registerPlayer(const QString &name, Done<NewPlayer> done)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("name"), name}}).toJson(QJsonDocument::Compact);
    call<NewPlayer>("POST", QStringLiteral("/v1/players"), body, false, std::move(done), newPlayerFrom);
}

void BoardClient::sendRun(const RunToSend &run, Done<RunTaken> done)
{
    // Of the calls here, only sendRun carries the token.
    call<RunTaken>("POST", QStringLiteral("/v1/runs"), run.body(), true, std::move(done), runTakenFrom);
}

void BoardClient::top(const QString &pack, int stage, Mode mode, int limit, Done<std::vector<TopEntry>> done)
{
    // The pack is percent-encoded, so a '/' or '?' in its name stays inside one path segment and
    // cannot start the query. For example, pack "a b", stage 3 and limit 10 give
    // "/v1/packs/a%20b/stages/3/<mode word>/top?limit=10".
    const QString path = QStringLiteral("/v1/packs/%1/stages/%2/%3/top?limit=%4")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(pack)))
                             .arg(stage)
                             .arg(modeWord(mode))
                             .arg(limit);
    call<std::vector<TopEntry>>("GET", path, {}, false, std::move(done), topFrom);
}

void BoardClient::run(const QString &runId, Done<BoardRun> done)
{
    const QString path = QStringLiteral("/v1/runs/") + QString::fromLatin1(QUrl::toPercentEncoding(runId));
    call<BoardRun>("GET", path, {}, false, std::move(done), boardRunFrom);
}

void BoardClient::packs(Done<std::vector<PackEntry>> done)
{
    call<std::vector<PackEntry>>("GET", QStringLiteral("/v1/packs"), {}, false, std::move(done), packsFrom);
}

template <typename Value, typename Reader>
void BoardClient::call(QByteArray verb, QString path, QByteArray body, bool withToken, Done<Value> done, Reader reader)
{
    // The Call is shared so that a retry started later by a timer reuses the same body, verb and
    // attempt count.
    auto shared = std::make_shared<Call>();
    shared->verb = std::move(verb);
    shared->path = std::move(path);
    shared->body = std::move(body);
    shared->withToken = withToken;
    // Turns the raw Answer into the caller's result. Refusals and failures pass through unchanged.
    // A JSON object that the reader rejects becomes a failure with status 0 and no network text,
    // so its details hold only the address.
    shared->done = [this, done = std::move(done), reader, url = urlOf(shared->path)](Answer answer) {
        if (auto *refusal = std::get_if<BoardRefusal>(&answer))
            return done(std::move(*refusal));
        if (auto *failed = std::get_if<BoardFailure>(&answer))
            return done(std::move(*failed));
        if (auto value = reader(std::get<QJsonObject>(answer)))
            return done(std::move(*value));
        done(failure(tr("ボードの答えが読めません"), url, 0, QString()));
    };
    start(std::move(shared));
}

QUrl BoardClient::urlOf(const QString &path) const
{
    // The path may carry a query after its first '?'. The part before it is appended to the
    // address's own path, and the rest becomes the query. For example, "/v1/runs/x" against an
    // address whose path is "/board" gives "/board/v1/runs/x".
    QUrl url = address_;
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    url.setPath(address_.path() + path.left(query < 0 ? path.size() : query), QUrl::StrictMode);
    if (query >= 0)
        url.setQuery(path.mid(query + 1));
    return url;
}

void BoardClient::start(std::shared_ptr<Call> call)
{
    // Called for every attempt, the first and each retry. The request is built afresh each time,
    // so it carries the token as it is now.
    QNetworkRequest request(urlOf(call->path));
    request.setTransferTimeout(options_.transferTimeoutMs);
    request.setRawHeader("Accept", "application/json");
    if (!call->body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (call->withToken && !token_.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token_.toUtf8());

    // Only a GET with no body goes through get(); POST and any other verb go through
    // sendCustomRequest with the call's own verb and body.
    QNetworkReply *reply = call->body.isEmpty() && call->verb == "GET"
                               ? network_.get(request)
                               : network_.sendCustomRequest(request, call->verb, call->body);
    auto flight = std::make_unique<InFlight>();
    // The lambdas below hold this raw pointer. It stays valid while the InFlight is in inFlight_,
    // and finish() disconnects the reply before the InFlight is destroyed.
    InFlight *kept = flight.get();
    kept->reply = reply;
    kept->call = std::move(call);
    inFlight_.push_back(std::move(flight));

    const qint64 cap = options_.answerCap;
    // An announced length past the cap ends the call before a byte of it is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [kept, cap] {
        const QVariant length = kept->reply->header(QNetworkRequest::ContentLengthHeader);
        // The tooLarge check keeps abort() from being called twice when the headers change again.
        if (length.isValid() && length.toLongLong() > cap && !kept->tooLarge) {
            kept->tooLarge = true;
            kept->reply->abort(); // may finish the call at once: nothing of it is touched after
        }
    });
    // Read as it comes, so an endless answer is stopped at the cap instead of filling memory.
    connect(reply, &QNetworkReply::readyRead, this, [kept, cap] {
        if (kept->tooLarge)
            return;
        // At most one byte past the cap is ever kept: that byte is enough to know the answer is
        // too large. For example, with the cap at 100 and 95 bytes held, at most 6 more are read.
        kept->body += kept->reply->read(cap + 1 - kept->body.size());
        if (kept->body.size() > cap) {
            kept->tooLarge = true;
            kept->reply->abort();
        }
    });
    // The reply itself is captured, not the InFlight: finish() finds the InFlight by its reply and
    // returns when it is already gone.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

int BoardClient::backoffMs(int attempt) const
{
    // The wait is firstBackoffMs doubled once for each try after the first, and the loop stops as
    // soon as it reaches the longest wait. With the defaults, tries 1, 2 and 3 give 500, 1000 and
    // 2000 ms; try 10 gives 60000.
    qint64 wait = options_.firstBackoffMs;
    for (int step = 1; step < attempt && wait < options_.longestWaitMs; ++step)
        wait *= 2;
    return static_cast<int>(std::min<qint64>(wait, options_.longestWaitMs));
}

bool BoardClient::retryLater(const std::shared_ptr<Call> &call, int waitMs)
{
    // `attempt` counts the tries already made. With attempts = 4, a retry follows tries 1 to 3 but
    // never try 4.
    if (call->attempt >= options_.attempts)
        return false;
    ++call->attempt;
    // The timer's context is the client, so a retry pending when the client is destroyed never
    // starts.
    QTimer::singleShot(std::clamp(waitMs, 0, options_.longestWaitMs), this, [this, call] { start(call); });
    return true;
}

void BoardClient::finish(QNetworkReply *reply)
{
    const auto found = std::find_if(inFlight_.begin(), inFlight_.end(),
                                    [reply](const auto &flight) { return flight->reply == reply; });
    if (found == inFlight_.end())
        return;
    // The InFlight is taken out before any callback, so a callback may start new calls on this
    // client. deleteLater is used because this runs inside the reply's own signal.
    const std::unique_ptr<InFlight> flight = std::move(*found);
    inFlight_.erase(found);
    reply->disconnect(this);
    reply->deleteLater();

    const std::shared_ptr<Call> call = flight->call;
    const qint64 cap = options_.answerCap;
    if (!flight->tooLarge) {
        // Reads what came after the last readyRead, under the same cap.
        flight->body += reply->read(cap + 1 - flight->body.size());
        flight->tooLarge = flight->body.size() > cap;
    }
    const QUrl url = reply->url();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Status 0 means no HTTP answer came: the host was unreachable, the transfer timed out, or the
    // reply was aborted. Answers cut off at the cap are handled just before this.
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    const QString qtError = reply->error() == QNetworkReply::NoError ? QString() : reply->errorString();

    if (flight->tooLarge)
        return call->done(failure(tr("ボードの答えが大きすぎます"), url, status, qtError));
    if (status == 0) {
        if (retryLater(call, backoffMs(call->attempt)))
            return;
        return call->done(failure(tr("ボードにつながりません"), url, status, qtError));
    }

    // Parsed leniently, only for a refusal's fields: a body that is not a JSON object gives an
    // empty object, and so an empty error and reason.
    const QJsonObject answer = QJsonDocument::fromJson(flight->body).object();
    if (status == 429 || status >= 500) {
        bool given = false;
        // Only Retry-After given in seconds is honoured; a date, a negative number or no header
        // falls back to backoffMs. For example, "120" gives 120000 ms, cut to 60000. Once the
        // tries are spent, a 429 goes on to become a refusal and a 5xx a failure.
        const int seconds = reply->rawHeader("Retry-After").trimmed().toInt(&given);
        const qint64 wait = given && seconds >= 0 ? qint64{seconds} * 1000 : backoffMs(call->attempt);
        if (retryLater(call, static_cast<int>(std::min<qint64>(wait, options_.longestWaitMs))))
            return;
    }
    if (status >= 400 && status < 500) {
        return call->done(BoardRefusal{status, answer.value(QLatin1String("error")).toString(),
                                       withoutToken(answer.value(QLatin1String("reason")).toString()), answer});
    }
    if (status >= 500)
        return call->done(failure(tr("ボードが今は応えられません"), url, status, qtError));
    // 1xx and 3xx end here; redirects are never followed.
    if (status < 200 || status >= 300)
        return call->done(failure(tr("ボードの答えが読めません"), url, status, qtError));

    QJsonParseError parseError{};
    // Parsed strictly this time: only a well-formed JSON object counts as success.
    const QJsonDocument document = QJsonDocument::fromJson(flight->body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return call->done(failure(tr("ボードの答えが読めません"), url, status, parseError.errorString()));
    call->done(document.object());
}

BoardFailure BoardClient::failure(const QString &reason, const QUrl &url, int status, const QString &qtError) const
{
    // User info is removed from the address. Details read like "<address> HTTP 503: <network
    // text>".
    QString details = url.toString(QUrl::RemoveUserInfo);
    if (status != 0)
        details += QStringLiteral(" HTTP %1").arg(status);
    if (!qtError.isEmpty())
        details += QStringLiteral(": ") + qtError;
    return {reason, withoutToken(details)};
}

// Nothing the board or the network library says is trusted not to echo the request.
QString BoardClient::withoutToken(QString text) const
{
    // With no token there is nothing to hide. Replacing an empty string would insert the ellipsis
    // between every character.
    if (!token_.isEmpty())
        text.replace(token_, QStringLiteral("…"));
    return text;
}

} // namespace zam::online
