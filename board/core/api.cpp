// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/api.h"

#include "assets/imagepicture.h"
#include "board/core/boardlog.h"
#include "board/core/bodycaps.h"
#include "board/core/jsonanswer.h"
#include "board/core/packupload.h"
#include "board/core/playername.h"
#include "board/core/runbody.h"
#include "board/core/token.h"
#include "logic/datalocation.h"
#include "logic/history/pathtext.h"
#include "logic/replay/runreplay.h"
#include "stages/picturefile/stagepicturefile.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <map>

namespace zam::board {
namespace {

// Entries a top list returns when the query names no limit; topMost is the highest limit accepted,
// so a limit outside 1 to 100 is refused with 422.
constexpr int topDefault = 10;
constexpr int topMost = 100;

// Builds a 404 whose error code is the kind of thing asked for, with a reason looked up by that
// kind; a kind missing from the map, such as "path", gets the general reason.
ApiResponse notFound(const QString &what)
{
    // Built once, on the first call, and only read after that.
    static const std::map<QString, QString> reasons{
        {QStringLiteral("pack"), QStringLiteral("そのパックはありません")},
        {QStringLiteral("stage"), QStringLiteral("そのステージはありません")},
        {QStringLiteral("run"), QStringLiteral("その走りはありません")},
        {QStringLiteral("mode"), QStringLiteral("そのモードはありません")},
    };
    const auto reason = reasons.find(what);
    return errorAnswer(404, what, reason != reasons.end() ? reason->second : QStringLiteral("ありません"));
}

// A 422 with the code "field" and the refusal's reason, plus the name of the offending field under
// the key "field", so a client can point at the input.
ApiResponse fieldAnswer(const FieldRefusal &refusal)
{
    return errorAnswer(422, QStringLiteral("field"), refusal.reason, {{QStringLiteral("field"), refusal.field}});
}

// A 429 whose reason and Retry-After header carry the same number: a wait of 7 gives "Retry-After:
// 7".
ApiResponse tooMany(int seconds)
{
    ApiResponse response = errorAnswer(429, QStringLiteral("rate"), QStringLiteral("送る間隔が短すぎます。%1秒ほど待ってください").arg(seconds));
    response.headers.emplace_back("Retry-After", QByteArray::number(seconds));
    return response;
}

// A 405 whose Allow header lists what the path does take, e.g. "GET, POST" for /v1/packs.
ApiResponse methodAnswer(const QByteArray &allowed)
{
    ApiResponse response = errorAnswer(405, QStringLiteral("method"), QStringLiteral("その方法では使えません"));
    response.headers.emplace_back("Allow", allowed);
    return response;
}

// Accepts only the plain decimal form within 1 to slotsPerMode. The round trip through
// QString::number refuses text that toInt would still read, so "03" becomes 3, is printed back as
// "3", does not match, and is answered as no stage.
std::optional<int> stageNumber(const QString &text)
{
    bool ok = false;
    const int stage = text.toInt(&ok);
    if (!ok || stage < 1 || stage > slotsPerMode || text != QString::number(stage))
        return std::nullopt;
    return stage;
}

// The shape of a pack in both the list and the detail answers, with one object per recorded time.
QJsonObject packJson(const QString &id, const QString &title, const QString &author, int stages,
                     const std::vector<PackTime> &times)
{
    QJsonArray timeList;
    for (const PackTime &time : times)
        timeList.append(QJsonObject{{QStringLiteral("stage"), time.stage},
                                    {QStringLiteral("mode"), time.mode},
                                    {QStringLiteral("lap"), time.lap},
                                    {QStringLiteral("proven"), time.proven}});
    return {{QStringLiteral("pack"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("author"), author},
            {QStringLiteral("stages"), stages},
            {QStringLiteral("times"), timeList}};
}

// The built-in pack is listed under the id "builtin", with no author and no times.
QJsonObject builtinJson(const BuiltinPack &builtin)
{
    return packJson(QStringLiteral("builtin"), QStringLiteral("ザムロクのステージ"), QString(), builtin.stageCount(), {});
}

// Compares every field that comes from the sender or from the token, so a resend with the same
// content matches. The id is not compared because the row was found by it, and rank and arrival
// time come from the store.
bool sameRun(const RunRow &kept, const RunRow &sent)
{
    return kept.player == sent.player && kept.pack == sent.pack && kept.stage == sent.stage
           && kept.mode == sent.mode && kept.lap == sent.lap && kept.path == sent.path;
}

// Also used for a repeated send, which gets the rank and lap the store kept.
ApiResponse runAccepted(const QString &id, qint64 rank, qint64 lap)
{
    return jsonAnswer(201, {{QStringLiteral("run"), id}, {QStringLiteral("rank"), rank}, {QStringLiteral("lap"), lap}});
}

ApiResponse idTaken()
{
    return errorAnswer(409, QStringLiteral("id"), QStringLiteral("このidでは別の走りが届いています"));
}

// Chosen only by the name's ending; any other ending is sent as plain bytes.
QByteArray webContentType(const QString &name)
{
    if (name.endsWith(QLatin1String(".html")))
        return "text/html; charset=utf-8";
    if (name.endsWith(QLatin1String(".css")))
        return "text/css; charset=utf-8";
    if (name.endsWith(QLatin1String(".js")))
        return "text/javascript; charset=utf-8";
    if (name.endsWith(QLatin1String(".svg")))
        return "image/svg+xml";
    if (name.endsWith(QLatin1String(".png")))
        return "image/png";
    return "application/octet-stream";
}

// Only letters, digits, dot, dash and underscore, at most 64 characters, and no leading dot. So no
// '/' or ".." can reach the resource path, and the lookup stays under :/board/web/.
bool plainFileName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64 || name.startsWith(u'.'))
        return false;
    for (const QChar c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.'
              || c == u'-' || c == u'_'))
            return false;
    return true;
}

} // namespace

// The store is held by reference and must outlive the Api. The two limits are kept apart: one
// keyed by the peer's address, one by the player's id.
Api::Api(Store &store, BuiltinPack builtin, Limits limits)
    : store_(store),
      builtin_(std::move(builtin)),
      addressLimit_(limits.perAddress),
      playerLimit_(limits.perPlayer)
{
}

// Runs before the body is read. The address limit is asked first, so an oversized request still
// counts against its peer. Only a declared length can be checked here. A nullopt answer lets the
// request go on to handle.
std::optional<ApiResponse> Api::admit(const QString &method, const QString &path, const QString &peer,
                                      std::optional<qint64> contentLength)
{
    if (const auto wait = addressLimit_.take(peer))
        return tooMany(*wait);
    if (contentLength && *contentLength > bodyCapFor(method, path))
        return errorAnswer(413, QStringLiteral("size"), QStringLiteral("送られたデータが大きすぎます"));
    return std::nullopt;
}

// The body's real size is checked again, because admit sees at most the declared length and may
// have had none.
ApiResponse Api::handle(const ApiRequest &request)
{
    if (request.body.size() > bodyCapFor(request.method, request.path))
        return errorAnswer(413, QStringLiteral("size"), QStringLiteral("送られたデータが大きすぎます"));
    // HEAD is routed exactly as GET here.
    const bool get = request.method == QLatin1String("GET") || request.method == QLatin1String("HEAD");
    const bool post = request.method == QLatin1String("POST");
    const QString &path = request.path;
    // "/" and "/index.html" both serve index.html; "/web/<name>" serves the name after the first
    // five characters.
    if (path == QLatin1String("/") || path == QLatin1String("/index.html"))
        return get ? webFile(QStringLiteral("index.html")) : methodAnswer("GET");
    if (path.startsWith(QLatin1String("/web/")))
        return get ? webFile(path.mid(5)) : methodAnswer("GET");

    // "/v1/packs/abc/stages/3/normal/top" splits into eight parts, the top route below. A trailing
    // slash adds an empty part, and the path then matches nothing.
    const QStringList parts = path.split(u'/');
    // "/v1/…" splits into "", "v1", …
    if (parts.size() < 3 || !parts[0].isEmpty() || parts[1] != QLatin1String("v1"))
        return notFound(QStringLiteral("path"));
    const QString &what = parts[2];
    const qsizetype count = parts.size();
    // Each route matches on its name and exact part count; a known route asked with the wrong
    // method gets 405 with its Allow list, not 404.
    if (what == QLatin1String("health") && count == 3)
        return get ? health() : methodAnswer("GET");
    if (what == QLatin1String("players") && count == 3)
        return post ? addPlayer(request) : methodAnswer("POST");
    if (what == QLatin1String("runs") && count == 3)
        return post ? addRun(request) : methodAnswer("POST");
    if (what == QLatin1String("runs") && count == 4)
        return get ? run(parts[3]) : methodAnswer("GET");
    if (what == QLatin1String("packs")) {
        if (count == 3)
            return get ? packs() : post ? addPack(request) : methodAnswer("GET, POST");
        if (count == 4)
            return get ? pack(parts[3]) : methodAnswer("GET");
        if (count == 7 && parts[4] == QLatin1String("stages") && parts[6] == QLatin1String("picture"))
            return get ? packPicture(parts[3], parts[5]) : methodAnswer("GET");
        if (count == 8 && parts[4] == QLatin1String("stages") && parts[7] == QLatin1String("top"))
            return get ? top(request, parts[3], parts[5], parts[6]) : methodAnswer("GET");
    }
    return notFound(QStringLiteral("path"));
}

ApiResponse Api::health()
{
    return jsonAnswer(200, {{QStringLiteral("status"), QStringLiteral("ok")}});
}

// The name is checked before it is joined to the resource folder. HTML pages get a policy header
// that allows scripts, styles, images and requests only from this board.
ApiResponse Api::webFile(const QString &name)
{
    if (!plainFileName(name))
        return notFound(QStringLiteral("path"));
    QFile file(QStringLiteral(":/board/web/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return notFound(QStringLiteral("path"));
    ApiResponse response;
    response.contentType = webContentType(name);
    response.body = file.readAll();
    if (name.endsWith(QLatin1String(".html")))
        response.headers.emplace_back("Content-Security-Policy",
                                      "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
                                      "base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    return response;
}

// The body is read with the same cap handle used. The new token goes back in this answer only; the
// store keeps just its hash, so a lost token cannot be shown again.
ApiResponse Api::addPlayer(const ApiRequest &request)
{
    auto object = readJsonObject(request.body, bodyCapFor(request.method, request.path));
    if (const auto *refusal = std::get_if<FieldRefusal>(&object))
        return fieldAnswer(*refusal);
    const QJsonValue name = std::get<QJsonObject>(object).value(QLatin1String("name"));
    if (!name.isString())
        return errorAnswer(422, QStringLiteral("name"), QStringLiteral("名前を半角３文字で入れてください"));
    if (const auto refusal = nameRefusal(name.toString()))
        return errorAnswer(422, QStringLiteral("name"), *refusal);
    const QString token = newToken();
    const PlayerRow player{newUuid(), name.toString(), tokenHash(token)};
    if (std::holds_alternative<DatabaseFailure>(store_.addPlayer(player, QDateTime::currentMSecsSinceEpoch())))
        return databaseAnswer();
    return jsonAnswer(201, {{QStringLiteral("player"), player.id}, {QStringLiteral("token"), token}});
}

// A missing header, an unknown token and a mismatched hash all get the same 401. A database
// failure is answered as such and not as a bad token. The hashes are compared again in constant
// time after the lookup.
std::variant<PlayerRow, ApiResponse> Api::player(const ApiRequest &request)
{
    const ApiResponse refused = errorAnswer(401, QStringLiteral("token"), QStringLiteral("トークンが違います"));
    const auto token = bearerToken(request.authorization);
    if (!token)
        return refused;
    const QString hash = tokenHash(*token);
    auto found = store_.playerByTokenHash(hash);
    if (std::holds_alternative<DatabaseFailure>(found))
        return databaseAnswer();
    const auto &row = std::get<std::optional<PlayerRow>>(found);
    if (!row || !sameInConstantTime(row->tokenHash.toLatin1(), hash.toLatin1()))
        return refused;
    return *row;
}

// "builtin" is answered from memory without touching the database. Other packs are read with false
// as the second argument; pack(), which passes true, is the one that then reads the row's
// pictures.
Stored<std::optional<int>> Api::stageCount(const QString &pack)
{
    if (pack == QLatin1String("builtin"))
        return std::optional(builtin_.stageCount());
    auto row = store_.pack(pack, false);
    if (std::holds_alternative<DatabaseFailure>(row))
        return DatabaseFailure{};
    const auto &found = std::get<std::optional<PackRow>>(row);
    return found ? std::optional(found->stageCount) : std::nullopt;
}

// The cache's loader can only return a picture or nothing, so it records why in failure, which is
// captured by reference. If it returns nothing without a reason, the fallback at the end answers
// 500.
std::variant<PictureCache::Picture, ApiResponse> Api::stagePicture(const QString &pack, int stage)
{
    std::optional<ApiResponse> failure;
    auto picture = pictures_.get(pack, stage, [&]() -> std::optional<StagePicture> {
        auto stages = stageCount(pack);
        if (std::holds_alternative<DatabaseFailure>(stages)) {
            failure = databaseAnswer();
            return std::nullopt;
        }
        const auto &count = std::get<std::optional<int>>(stages);
        // No count means no such pack; a count the stage goes past means no such stage.
        if (!count || stage > *count) {
            failure = notFound(count ? QStringLiteral("stage") : QStringLiteral("pack"));
            return std::nullopt;
        }
        QByteArray file;
        if (pack == QLatin1String("builtin")) {
            // Stages count from 1 in the URL and the body, so stage 1 is pictures[0].
            file = builtin_.pictures[static_cast<std::size_t>(stage - 1)];
        } else {
            auto stored = store_.packPicture(pack, stage);
            if (std::holds_alternative<DatabaseFailure>(stored)) {
                failure = databaseAnswer();
                return std::nullopt;
            }
            const auto &bytes = std::get<std::optional<QByteArray>>(stored);
            if (!bytes) {
                failure = notFound(QStringLiteral("stage"));
                return std::nullopt;
            }
            file = *bytes;
        }
        // A picture already kept that fails to decode is the board's fault, not the sender's. It
        // is logged and answered 500.
        auto decoded = decodeStagePicture(file, stagePictureFileName(stage));
        if (const auto *refusal = std::get_if<StagePictureRefusal>(&decoded)) {
            qCWarning(boardLog).noquote() << "a kept picture does not decode:" << pack << stage << refusal->reason;
            failure = errorAnswer(500, QStringLiteral("internal"), QStringLiteral("ステージの絵が読めません"));
            return std::nullopt;
        }
        return toStagePicture(std::get<QImage>(decoded));
    });
    if (picture)
        return picture;
    return failure.value_or(errorAnswer(500, QStringLiteral("internal"), QStringLiteral("ステージの絵が読めません")));
}

// The player limit is taken only once the token has named a player. A bad token spends only its
// address's allowance, which admit took.
std::variant<PlayerRow, ApiResponse> Api::sendingPlayer(const ApiRequest &request)
{
    auto who = player(request);
    if (const auto *player = std::get_if<PlayerRow>(&who)) {
        if (const auto wait = playerLimit_.take(player->id))
            return tooMany(*wait);
    }
    return who;
}

// Order matters: who sends and whether they may, then the body, then a lookup by id. A resend is
// answered from the store without the cost of a replay, and only new runs reach the picture, the
// replay and the insert.
ApiResponse Api::addRun(const ApiRequest &request)
{
    auto who = sendingPlayer(request);
    if (auto *answer = std::get_if<ApiResponse>(&who))
        return *answer;
    const PlayerRow &sender = std::get<PlayerRow>(who);

    auto body = readRunBody(request.body);
    if (const auto *refusal = std::get_if<FieldRefusal>(&body))
        return fieldAnswer(*refusal);
    const RunBody &sent = std::get<RunBody>(body);
    RunRow row;
    row.id = sent.id;
    row.player = sender.id;
    row.pack = sent.pack;
    row.stage = sent.stage;
    row.mode = modeWord(sent.mode);
    row.lap = sent.lap;
    // The path is kept as text, and sameRun compares it in this form.
    row.path = formatPathText(sent.path);

    // A run sent again is answered as the first time, without replaying it.
    auto kept = store_.run(row.id);
    if (std::holds_alternative<DatabaseFailure>(kept))
        return databaseAnswer();
    // The same content gets the first answer again, with the kept rank; different content under a
    // taken id gets 409.
    if (const auto &earlier = std::get<std::optional<RunRow>>(kept))
        return sameRun(*earlier, row) ? runAccepted(earlier->id, earlier->rank, earlier->lap) : idTaken();

    auto picture = stagePicture(row.pack, row.stage);
    if (auto *answer = std::get_if<ApiResponse>(&picture))
        return *answer;
    // The replay judges the sent path and lap against the stage picture. A refusal becomes 422
    // with its code, the tick it stopped at, and the point as [x, y], or null when it names none.
    const ReplayVerdict verdict = replayRun(*std::get<PictureCache::Picture>(picture), sent.mode, sent.path, sent.lap);
    if (const auto *refusal = std::get_if<ReplayRefusal>(&verdict)) {
        QJsonObject extra{{QStringLiteral("tick"), refusal->tick}};
        extra.insert(QStringLiteral("at"), refusal->at ? QJsonValue(QJsonArray{refusal->at->x(), refusal->at->y()})
                                                       : QJsonValue(QJsonValue::Null));
        return errorAnswer(422, refusal->code(), refusal->reason, extra);
    }

    // Stamped only after the replay has proven the run, so refused runs never reach the store.
    row.arrivedMs = QDateTime::currentMSecsSinceEpoch();
    auto added = store_.addRun(row);
    if (std::holds_alternative<DatabaseFailure>(added))
        return databaseAnswer();
    const RunOutcome &outcome = std::get<RunOutcome>(added);
    if (const auto *fresh = std::get_if<RunAdded>(&outcome))
        return runAccepted(row.id, fresh->rank, row.lap);
    // Sent at the same moment to this board or another one on the database.
    const RunRow &earlier = std::get<RunAlreadyThere>(outcome).run;
    return sameRun(earlier, row) ? runAccepted(earlier.id, earlier.rank, earlier.lap) : idTaken();
}

// An id that is not a UUID is answered 404 without a database call. The answer carries the stored
// path text and the arrival time as UTC text.
ApiResponse Api::run(const QString &id)
{
    const auto uuid = uuidFrom(id);
    if (!uuid)
        return notFound(QStringLiteral("run"));
    auto found = store_.run(*uuid);
    if (std::holds_alternative<DatabaseFailure>(found))
        return databaseAnswer();
    const auto &row = std::get<std::optional<RunRow>>(found);
    if (!row)
        return notFound(QStringLiteral("run"));
    return jsonAnswer(200, {{QStringLiteral("run"), row->id},
                            {QStringLiteral("pack"), row->pack},
                            {QStringLiteral("stage"), row->stage},
                            {QStringLiteral("mode"), row->mode},
                            {QStringLiteral("lap"), row->lap},
                            {QStringLiteral("name"), row->playerName},
                            {QStringLiteral("at"), utcText(row->arrivedMs)},
                            {QStringLiteral("path"), row->path}});
}

// Checked in this order: the form of the pack id, the pack exists, the stage lies within its
// count, the mode is known, then the limit. With no limit, 10 entries; "limit=0" or "limit=abc"
// gives 422.
ApiResponse Api::top(const ApiRequest &request, const QString &pack, const QString &stageText, const QString &modeText)
{
    if (!isPackId(pack))
        return notFound(QStringLiteral("pack"));
    auto stages = stageCount(pack);
    if (std::holds_alternative<DatabaseFailure>(stages))
        return databaseAnswer();
    const auto &count = std::get<std::optional<int>>(stages);
    if (!count)
        return notFound(QStringLiteral("pack"));
    const auto stage = stageNumber(stageText);
    if (!stage || *stage > *count)
        return notFound(QStringLiteral("stage"));
    const auto mode = modeFrom(modeText);
    if (!mode)
        return notFound(QStringLiteral("mode"));
    int limit = topDefault;
    if (const auto given = request.query.find(QStringLiteral("limit")); given != request.query.end()) {
        bool ok = false;
        limit = given->second.toInt(&ok);
        if (!ok || limit < 1 || limit > topMost)
            return fieldAnswer({QStringLiteral("limit"), QStringLiteral("limitは1から%1の整数です").arg(topMost)});
    }
    auto entries = store_.top(pack, *stage, modeWord(*mode), limit);
    if (std::holds_alternative<DatabaseFailure>(entries))
        return databaseAnswer();
    QJsonArray list;
    // Ranks are numbered from 1 in the order the store returns the entries.
    int rank = 0;
    for (const TopEntry &entry : std::get<std::vector<TopEntry>>(entries))
        list.append(QJsonObject{{QStringLiteral("rank"), ++rank},
                                {QStringLiteral("name"), entry.name},
                                {QStringLiteral("lap"), entry.lap},
                                {QStringLiteral("run"), entry.run},
                                {QStringLiteral("at"), utcText(entry.arrivedMs)}});
    return jsonAnswer(200, {{QStringLiteral("entries"), list}});
}

// The built-in pack is always listed first. A database failure fails the whole list rather than
// sending the built-in pack alone.
ApiResponse Api::packs()
{
    auto rows = store_.packs();
    if (std::holds_alternative<DatabaseFailure>(rows))
        return databaseAnswer();
    QJsonArray list{builtinJson(builtin_)};
    for (const PackRow &row : std::get<std::vector<PackRow>>(rows))
        list.append(packJson(row.id, row.title, row.author, row.stageCount, row.times));
    return jsonAnswer(200, {{QStringLiteral("packs"), list}});
}

// The built-in pack has an empty ini. The pictures of either kind go out as base64 strings in
// stage order.
ApiResponse Api::pack(const QString &id)
{
    if (!isPackId(id))
        return notFound(QStringLiteral("pack"));
    QJsonObject json;
    QJsonArray pictures;
    if (id == QLatin1String("builtin")) {
        json = builtinJson(builtin_);
        json.insert(QStringLiteral("ini"), QString());
        for (const QByteArray &picture : builtin_.pictures)
            pictures.append(QString::fromLatin1(picture.toBase64()));
    } else {
        auto row = store_.pack(id, true);
        if (std::holds_alternative<DatabaseFailure>(row))
            return databaseAnswer();
        const auto &found = std::get<std::optional<PackRow>>(row);
        if (!found)
            return notFound(QStringLiteral("pack"));
        json = packJson(found->id, found->title, found->author, found->stageCount, found->times);
        json.insert(QStringLiteral("ini"), found->ini);
        for (const QByteArray &picture : found->pictures)
            pictures.append(QString::fromLatin1(picture.toBase64()));
    }
    json.insert(QStringLiteral("pictures"), pictures);
    return jsonAnswer(200, json);
}

// The stored bytes go out unchanged as a BMP. The built-in pack never touches the database. For a
// stored pack its existence is checked before the stage, so an unknown pack with a bad stage is
// reported as "pack".
ApiResponse Api::packPicture(const QString &pack, const QString &stageText)
{
    if (!isPackId(pack))
        return notFound(QStringLiteral("pack"));
    const auto stage = stageNumber(stageText);
    QByteArray picture;
    if (pack == QLatin1String("builtin")) {
        if (!stage || *stage > builtin_.stageCount())
            return notFound(QStringLiteral("stage"));
        picture = builtin_.pictures[static_cast<std::size_t>(*stage - 1)];
    } else {
        auto stages = stageCount(pack);
        if (std::holds_alternative<DatabaseFailure>(stages))
            return databaseAnswer();
        const auto &count = std::get<std::optional<int>>(stages);
        if (!count)
            return notFound(QStringLiteral("pack"));
        if (!stage || *stage > *count)
            return notFound(QStringLiteral("stage"));
        auto stored = store_.packPicture(pack, *stage);
        if (std::holds_alternative<DatabaseFailure>(stored))
            return databaseAnswer();
        const auto &bytes = std::get<std::optional<QByteArray>>(stored);
        if (!bytes)
            return notFound(QStringLiteral("stage"));
        picture = *bytes;
    }
    ApiResponse response;
    response.contentType = "image/bmp";
    response.body = picture;
    return response;
}

// Checks who sends and whether they may, as addRun does. Refused pictures are listed with one
// entry per stage and its reasons. An upload whose id equals the built-in pack's content id is
// answered as the built-in pack and not stored.
ApiResponse Api::addPack(const ApiRequest &request)
{
    auto who = sendingPlayer(request);
    if (auto *answer = std::get_if<ApiResponse>(&who))
        return *answer;
    const PlayerRow &sender = std::get<PlayerRow>(who);

    auto upload = readPackUpload(request.body);
    if (const auto *refusal = std::get_if<FieldRefusal>(&upload))
        return fieldAnswer(*refusal);
    if (const auto *refused = std::get_if<PicturesRefused>(&upload)) {
        QJsonArray stages;
        for (const StageRefusal &stage : refused->stages)
            stages.append(QJsonObject{{QStringLiteral("stage"), stage.stage},
                                      {QStringLiteral("reasons"), QJsonArray::fromStringList(stage.reasons)}});
        return errorAnswer(422, QStringLiteral("picture"), QStringLiteral("ゲームで遊べない絵があります"),
                           {{QStringLiteral("stages"), stages}});
    }
    PackRow row = std::get<PackRow>(std::move(upload));
    if (row.id == builtin_.contentId)
        return jsonAnswer(200, {{QStringLiteral("pack"), QStringLiteral("builtin")}});
    row.uploader = sender.id;
    row.createdMs = QDateTime::currentMSecsSinceEpoch();
    auto added = store_.addPack(row);
    if (std::holds_alternative<DatabaseFailure>(added))
        return databaseAnswer();
    // 201 when the store reports true, 200 otherwise; both name the pack's id.
    return jsonAnswer(std::get<bool>(added) ? 201 : 200, {{QStringLiteral("pack"), row.id}});
}

} // namespace zam::board
