// SPDX-License-Identifier: GPL-3.0-or-later
// Runs: a real clear is kept and ranked, a forged one refused with the replay's reason, a run
// sent again is kept once and answered as the first time, and every field is checked.
#include "tests/board/clearrun.h"
#include "tests/board/sharedboard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUuid>

namespace zam::test {
namespace {

// Helpers shared by the run tests. Every run is built from the picture the board itself serves, so
// the path is cleared on exactly what the board replays it against.
class Runs : public SharedBoard {
protected:
    // A clear of the built-in stage, `standStill` ticks slower than the quickest of its way.
    std::optional<ClearRun> clear(int stage, Mode mode, int standStill = 0)
    {
        // A stage the board does not serve, or any non-200 answer, gives no run rather than a run
        // cleared on some other picture.
        const Reply picture = get(*client, QStringLiteral("/v1/packs/builtin/stages/%1/picture").arg(stage));
        if (picture.status != 200)
            return std::nullopt;
        const auto decoded = pictureOf(picture.body);
        if (!decoded)
            return std::nullopt;
        // clearOf sees only the picture, not the stage number, so the stage is set on the result
        // afterwards.
        auto run = clearOf(*decoded, mode, standStill);
        if (run)
            run->stage = stage;
        return run;
    }
    QString player(const QString &name)
    {
        // A failed sign-up gives an empty token, so a later post fails with 401 rather than the
        // test stopping here.
        const auto token = newPlayer(*client, name);
        return token.value_or(QString());
    }
    QJsonArray top(int stage, const QString &mode, int limit = 100)
    {
        // A non-200 answer is a non-fatal failure; the entries are still read from whatever JSON
        // came back, which is empty when there is none.
        const Reply reply = get(*client, QStringLiteral("/v1/packs/builtin/stages/%1/%2/top?limit=%3").arg(stage).arg(mode).arg(limit));
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return reply.json.value(QLatin1String("entries")).toArray();
    }
    // The entry of `run` in the top list, empty when it is not there.
    static QJsonObject entryOf(const QJsonArray &entries, const QString &run)
    {
        // The first entry whose "run" matches wins. The empty object it gives otherwise is what
        // the callers test with isEmpty to prove a run is absent.
        for (const QJsonValue &entry : entries)
            if (entry.toObject().value(QLatin1String("run")).toString() == run)
                return entry.toObject();
        return {};
    }
};

TEST_F(Runs, ARealClearIsKeptRankedAndServed)
{
    const QString token = player(QStringLiteral("CLR"));
    const auto run = clear(1, Mode::Normal);
    ASSERT_TRUE(run) << "no way from start to goal on stage 1";
    const Reply sent = post(*client, QStringLiteral("/v1/runs"), run->body(), token);
    ASSERT_EQ(sent.status, 201) << sent.body.toStdString();
    EXPECT_EQ(sent.json.value(QLatin1String("run")).toString(), run->id);
    EXPECT_EQ(sent.json.value(QLatin1String("lap")).toInteger(), run->lap);
    // The board is shared with other tests, so its earlier runs may rank ahead; only a rank of at
    // least 1 can be asserted.
    const qint64 rank = sent.json.value(QLatin1String("rank")).toInteger();
    EXPECT_GE(rank, 1);

    const QJsonObject entry = entryOf(top(1, QStringLiteral("normal")), run->id);
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(entry.value(QLatin1String("name")).toString(), QStringLiteral("CLR"));
    EXPECT_EQ(entry.value(QLatin1String("lap")).toInteger(), run->lap);
    EXPECT_EQ(entry.value(QLatin1String("rank")).toInteger(), rank);
    // The time must parse as ISO 8601 with milliseconds, and it must match the time the run itself
    // gives back.
    EXPECT_TRUE(QDateTime::fromString(entry.value(QLatin1String("at")).toString(), Qt::ISODateWithMs).isValid());

    const Reply fetched = get(*client, QStringLiteral("/v1/runs/") + run->id);
    ASSERT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.json.value(QLatin1String("path")).toString(), run->path);
    EXPECT_EQ(fetched.json.value(QLatin1String("pack")).toString(), QStringLiteral("builtin"));
    EXPECT_EQ(fetched.json.value(QLatin1String("stage")).toInt(), 1);
    EXPECT_EQ(fetched.json.value(QLatin1String("mode")).toString(), QStringLiteral("normal"));
    EXPECT_EQ(fetched.json.value(QLatin1String("name")).toString(), QStringLiteral("CLR"));
    EXPECT_EQ(fetched.json.value(QLatin1String("lap")).toInteger(), run->lap);
    EXPECT_EQ(fetched.json.value(QLatin1String("at")).toString(), entry.value(QLatin1String("at")).toString());
}

TEST_F(Runs, AForgedClearIsRefusedWithTheReplaysReason)
{
    const QString token = player(QStringLiteral("FRG"));
    const auto run = clear(1, Mode::Normal);
    ASSERT_TRUE(run);
    const ClearRun forged = forgedFaster(*run);
    const Reply reply = post(*client, QStringLiteral("/v1/runs"), forged.body(), token);
    EXPECT_EQ(reply.status, 422) << reply.body.toStdString();
    // A 422 whose error is not "field" shows the run passed the field checks and was refused by
    // the replay. The reason, the tick and "at" say where the replay refused it.
    EXPECT_NE(reply.error(), QStringLiteral("field"));
    EXPECT_FALSE(reply.json.value(QLatin1String("reason")).toString().isEmpty());
    EXPECT_TRUE(reply.json.value(QLatin1String("tick")).isDouble());
    EXPECT_TRUE(reply.json.contains(QLatin1String("at")));
    // A refused run appears neither in the list nor under its id.
    EXPECT_TRUE(entryOf(top(1, QStringLiteral("normal")), forged.id).isEmpty());
    EXPECT_EQ(get(*client, QStringLiteral("/v1/runs/") + forged.id).status, 404);

    // A path through the wall: straight from the press to the goal's pixel.
    ClearRun jump = *run;
    jump.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QStringList points = run->path.split(u';');
    // The path is points split by ';', each a space-separated list with a leading number. This
    // keeps the first point and adds a second point made of "1" and the last point's other fields.
    // For example "0 10 20;1 11 20;412 30 40" becomes "0 10 20;1 30 40".
    jump.path = points.front() + u';' + QStringLiteral("1 ") + points.back().section(u' ', 1);
    jump.lap = 0;
    const Reply walled = post(*client, QStringLiteral("/v1/runs"), jump.body(), token);
    EXPECT_EQ(walled.status, 422) << walled.body.toStdString();
}

TEST_F(Runs, ARunSentAgainIsKeptOnceAndAnsweredAsTheFirstTime)
{
    const QString token = player(QStringLiteral("RTY"));
    // Standing still for 7 ticks makes this run slower than the zero-wait clear sent by FST next,
    // so the retry comes after a faster lap has pushed it down.
    const auto run = clear(1, Mode::Normal, 7);
    ASSERT_TRUE(run);
    const Reply first = post(*client, QStringLiteral("/v1/runs"), run->body(), token);
    ASSERT_EQ(first.status, 201) << first.body.toStdString();
    // Another player sets a faster lap meanwhile: the retry still tells the rank the run had.
    const auto faster = clear(1, Mode::Normal, 0);
    ASSERT_TRUE(faster);
    ASSERT_EQ(post(*client, QStringLiteral("/v1/runs"), faster->body(), player(QStringLiteral("FST"))).status, 201);

    const Reply again = post(*client, QStringLiteral("/v1/runs"), run->body(), token);
    EXPECT_EQ(again.status, 201);
    // The whole answer, the rank included, must equal the first answer, not the run's place now.
    EXPECT_EQ(again.json, first.json);
    int kept = 0;
    for (const QJsonValue &entry : top(1, QStringLiteral("normal")))
        kept += entry.toObject().value(QLatin1String("run")).toString() == run->id;
    EXPECT_EQ(kept, 1);

    // The same id with another content, or from another player: refused, the first kept.
    ClearRun other = *run;
    // Both lap and path change, with the path taken from an 8-tick standstill clear, so the
    // content differs under the same id.
    other.lap += 1;
    other.path = clear(1, Mode::Normal, 8)->path;
    EXPECT_EQ(post(*client, QStringLiteral("/v1/runs"), other.body(), token).status, 409);
    // The same body from another player is also refused, with error "id". The lookup afterwards
    // shows the run still belongs to RTY.
    const Reply stolen = post(*client, QStringLiteral("/v1/runs"), run->body(), player(QStringLiteral("THF")));
    EXPECT_EQ(stolen.status, 409);
    EXPECT_EQ(stolen.error(), QStringLiteral("id"));
    EXPECT_EQ(get(*client, QStringLiteral("/v1/runs/") + run->id).json.value(QLatin1String("name")).toString(), QStringLiteral("RTY"));
}

TEST_F(Runs, APlayersBestStandsForThemAndTheRanksFollowTheLaps)
{
    // Reverse mode on stage 3, with laps far slower than any other test's and at a place of
    // their own: on a database earlier runs of the suite share, nothing else lies between them.
    const int base = 20000 + 1000 * static_cast<int>(QRandomGenerator::global()->bounded(300));
    // Proves stage 3 reverse can be cleared, because send below dereferences its run without a
    // check.
    ASSERT_TRUE(clear(3, Mode::Reverse));
    const QString slow = player(QStringLiteral("SLW"));
    const QString quick = player(QStringLiteral("QCK"));
    auto send = [&](int standStill, const QString &token) {
        auto run = clear(3, Mode::Reverse, base + standStill);
        const Reply reply = post(*client, QStringLiteral("/v1/runs"), run->body(), token);
        EXPECT_EQ(reply.status, 201) << reply.body.toStdString();
        return std::pair{*run, reply.json.value(QLatin1String("rank")).toInteger()};
    };
    const auto [slowRun, slowRank] = send(300, slow);
    const auto [quickRun, quickRank] = send(200, quick);
    // The quicker run takes the rank the slow run was given, which pushes the slow run down by
    // one.
    EXPECT_EQ(quickRank, slowRank); // ahead of the slow one, where the slow one stood
    const auto [slowerStill, slowerRank] = send(400, slow); // not the slow player's best
    // The run that is not the player's best is still answered with a rank: one past the slow run's
    // first rank, where the slow run now stands behind the quick one.
    EXPECT_EQ(slowerRank, slowRank + 1);

    const QJsonArray entries = top(3, QStringLiteral("reverse"));
    const QJsonObject slowEntry = entryOf(entries, slowRun.id);
    const QJsonObject quickEntry = entryOf(entries, quickRun.id);
    ASSERT_FALSE(slowEntry.isEmpty());
    ASSERT_FALSE(quickEntry.isEmpty());
    EXPECT_TRUE(entryOf(entries, slowerStill.id).isEmpty()) << "a player is listed once, with their best";
    // With nothing between them, the slow entry must sit right after the quick one.
    EXPECT_EQ(slowEntry.value(QLatin1String("rank")).toInteger(), quickEntry.value(QLatin1String("rank")).toInteger() + 1);
    // Fastest first, each rank one more than the one before.
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QJsonObject before = entries[i - 1].toObject();
        const QJsonObject after = entries[i].toObject();
        EXPECT_LE(before.value(QLatin1String("lap")).toInteger(), after.value(QLatin1String("lap")).toInteger());
        EXPECT_EQ(after.value(QLatin1String("rank")).toInteger(), before.value(QLatin1String("rank")).toInteger() + 1);
    }
    // The limit is kept to.
    EXPECT_LE(top(3, QStringLiteral("reverse"), 1).size(), 1);
}

TEST_F(Runs, ATokenIsNeeded)
{
    const auto run = clear(1, Mode::Normal);
    ASSERT_TRUE(run);
    const QString token = player(QStringLiteral("TOK"));
    // "the token changed" keeps the first 42 characters and ends with A, or with B when the token
    // ends in A. For a 43-character token, as the unknown one has, only the last character
    // differs.
    const std::vector<std::pair<const char *, httplib::Headers>> cases{
        {"none", {}},
        {"empty bearer", {{"Authorization", "Bearer "}}},
        {"unknown token", {{"Authorization", "Bearer " + QString(43, u'A').toStdString()}}},
        {"the token changed", {{"Authorization", "Bearer " + (token.left(42) + (token.endsWith(u'A') ? u'B' : u'A')).toStdString()}}},
        {"another scheme", {{"Authorization", "Basic " + token.toStdString()}}},
        {"token with padding", {{"Authorization", "Bearer " + token.toStdString() + "="}}},
    };
    for (const auto &[what, headers] : cases) {
        SCOPED_TRACE(what);
        const QByteArray body = run->body();
        // The raw httplib call is used so each case can send its own Authorization header, or none
        // at all.
        const auto result = client->Post("/v1/runs", headers, body.constData(), static_cast<std::size_t>(body.size()), "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 401);
        // Each refusal must name "token" as a quoted JSON string in its body.
        EXPECT_NE(result->body.find("\"token\""), std::string::npos);
    }
    // None of the refused posts stored the run.
    EXPECT_EQ(get(*client, QStringLiteral("/v1/runs/") + run->id).status, 404);
}

TEST_F(Runs, EveryFieldIsChecked)
{
    const QString token = player(QStringLiteral("FLD"));
    const auto run = clear(1, Mode::Normal);
    ASSERT_TRUE(run);
    const QJsonObject good = QJsonDocument::fromJson(run->body()).object();
    struct Case {
        const char *field;
        QJsonValue value; // Undefined: the field left out
    };
    // Each case breaks exactly one field of a good body: left out, the wrong type, out of range,
    // or the wrong form. Lowercase "0123456789abcdef" is only refused later, with 404.
    const std::vector<Case> cases{
        {"id", QJsonValue::Undefined}, {"id", QStringLiteral("not-a-uuid")}, {"id", 12},
        {"id", QStringLiteral("{") + run->id + u'}'},
        {"pack", QJsonValue::Undefined}, {"pack", QStringLiteral("BUILTIN")}, {"pack", QStringLiteral("../x")},
        {"pack", QStringLiteral("0123456789ABCDEF")},
        {"stage", 0}, {"stage", 11}, {"stage", 1.5}, {"stage", QStringLiteral("1")}, {"stage", QJsonValue::Undefined},
        {"mode", QStringLiteral("Normal")}, {"mode", QStringLiteral("sideways")}, {"mode", 0},
        {"lap", 0}, {"lap", -5}, {"lap", 360001}, {"lap", 1e300}, {"lap", QStringLiteral("100")},
        {"path", QString()}, {"path", QStringLiteral("0 1")}, {"path", QStringLiteral("0 1 2;x")},
        {"path", QStringLiteral("0 99999999999 1")}, {"path", QJsonArray{0, 1, 2}}, {"path", QJsonValue::Undefined},
    };
    for (const Case &c : cases) {
        // The value is wrapped in an array so that any value, a scalar included, can be written
        // out as a JSON document for the trace.
        SCOPED_TRACE(std::string(c.field) + " = " + QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString());
        QJsonObject body = good;
        // Each case gets a fresh id so no case can be taken as an earlier one sent again. The "id"
        // cases overwrite it just below.
        body.insert(QLatin1String("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (c.value.isUndefined())
            body.remove(QLatin1String(c.field));
        else
            body.insert(QLatin1String(c.field), c.value);
        const Reply reply = post(*client, QStringLiteral("/v1/runs"), QJsonDocument(body).toJson(), token);
        EXPECT_EQ(reply.status, 422) << reply.body.toStdString();
        EXPECT_EQ(reply.error(), QStringLiteral("field"));
        // The answer must name the field that was broken.
        EXPECT_EQ(reply.json.value(QLatin1String("field")).toString(), QLatin1String(c.field));
    }
    // Bodies that are not a JSON object are refused with 422; no field is checked for them.
    for (const QByteArray &body : {QByteArray("{"), QByteArray("[]"), QByteArray("null"), QByteArray()}) {
        const Reply reply = post(*client, QStringLiteral("/v1/runs"), body, token);
        EXPECT_EQ(reply.status, 422) << body.toStdString();
    }
    // Well formed, but no such pack or stage.
    QJsonObject body = good;
    // A pack id of valid form that the board does not have passes the field checks and is answered
    // 404 with error "pack".
    body.insert(QLatin1String("pack"), QStringLiteral("0123456789abcdef"));
    Reply reply = post(*client, QStringLiteral("/v1/runs"), QJsonDocument(body).toJson(), token);
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.error(), QStringLiteral("pack"));
}

TEST_F(Runs, ListsAndRunsThatAreNotThere)
{
    // Stage 10 is accepted but 0 and 11 are not, and "01" with a leading zero is refused. A bad
    // limit gives 422, not 404, while 100, the largest limit, is accepted.
    const std::vector<std::pair<QString, int>> cases{
        {QStringLiteral("/v1/runs/") + QUuid::createUuid().toString(QUuid::WithoutBraces), 404},
        {QStringLiteral("/v1/runs/nothing"), 404},
        {QStringLiteral("/v1/packs/builtin/stages/0/normal/top"), 404},
        {QStringLiteral("/v1/packs/builtin/stages/11/normal/top"), 404},
        {QStringLiteral("/v1/packs/builtin/stages/01/normal/top"), 404},
        {QStringLiteral("/v1/packs/builtin/stages/1/upside/top"), 404},
        {QStringLiteral("/v1/packs/0123456789abcdef/stages/1/normal/top"), 404},
        {QStringLiteral("/v1/packs/builtin/stages/1/normal/top?limit=0"), 422},
        {QStringLiteral("/v1/packs/builtin/stages/1/normal/top?limit=101"), 422},
        {QStringLiteral("/v1/packs/builtin/stages/1/normal/top?limit=ten"), 422},
        {QStringLiteral("/v1/packs/builtin/stages/1/normal/top?limit=100"), 200},
        {QStringLiteral("/v1/packs/builtin/stages/10/reverse/top"), 200},
    };
    for (const auto &[path, status] : cases)
        EXPECT_EQ(get(*client, path).status, status) << path.toStdString();
}

} // namespace
} // namespace zam::test
