// SPDX-License-Identifier: GPL-3.0-or-later
// Players: names by the game's own rules for a record holder, and the token that stands for them.
#include "tests/board/sharedboard.h"

#include "logic/namerules.h"

#include <QJsonDocument>

namespace zam::test {
namespace {

class Players : public SharedBoard {};

struct NameCase {
    const char *what;
    QString name;
    bool accepted;
};

TEST_F(Players, NamesFollowTheGamesRules)
{
    const std::vector<NameCase> cases{
        {"three letters", QStringLiteral("ABC"), true},
        {"one letter", QStringLiteral("z"), true},
        {"half-width kana", QStringLiteral("ｻﾞﾑ"), true},
        {"digits and a sign", QStringLiteral("1-2"), true},
        {"empty", QString(), false},
        {"four letters", QStringLiteral("ABCD"), false},
        {"the rude word", QStringLiteral("sex"), false},
        {"full-width kana", QStringLiteral("ア"), false},
        {"a control character", QStringLiteral("A\nB"), false},
        {"outside the code page", QStringLiteral("é"), false},
        {"an emoji", QStringLiteral("😀"), false},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = post(*client, QStringLiteral("/v1/players"),
                                 QJsonDocument(QJsonObject{{QStringLiteral("name"), c.name}}).toJson());
        if (c.accepted) {
            EXPECT_EQ(reply.status, 201);
            EXPECT_EQ(reply.json.value(QLatin1String("token")).toString().size(), 43);
            EXPECT_FALSE(reply.json.value(QLatin1String("player")).toString().isEmpty());
        } else {
            EXPECT_EQ(reply.status, 422);
            EXPECT_EQ(reply.error(), QStringLiteral("name"));
            // Where the game itself has a word for it, the board says the same.
            if (const auto refusal = refusalFor(c.name)) {
                EXPECT_EQ(reply.json.value(QLatin1String("reason")).toString(), refusal->message);
            }
        }
    }
}

TEST_F(Players, BodiesThatAreNoNameAreRefused)
{
    for (const QByteArray &body : {QByteArray(), QByteArray("name=ABC"), QByteArray("[\"ABC\"]"),
                                   QByteArray("{\"name\": 123}"), QByteArray("{\"nom\": \"ABC\"}"),
                                   QByteArray("{\"name\": \"AB")}) {
        SCOPED_TRACE(body.toStdString());
        const Reply reply = post(*client, QStringLiteral("/v1/players"), body);
        EXPECT_EQ(reply.status, 422);
        EXPECT_TRUE(reply.error() == QLatin1String("name") || reply.error() == QLatin1String("field")) << reply.body.toStdString();
    }
}

TEST_F(Players, EachPlayerGetsATokenOfTheirOwn)
{
    const auto first = newPlayer(*client, QStringLiteral("AAA"));
    const auto second = newPlayer(*client, QStringLiteral("AAA"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const QString &token : {*first, *second})
        for (const QChar c : token)
            EXPECT_TRUE(c.isLetterOrNumber() || c == u'-' || c == u'_') << "not base64url: " << token.toStdString();
}

TEST_F(Players, TheHealthAndThePageAnswer)
{
    const Reply health = get(*client, QStringLiteral("/v1/health"));
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.json.value(QLatin1String("status")).toString(), QStringLiteral("ok"));

    const Reply page = get(*client, QStringLiteral("/"));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.header("Content-Type").find("text/html"), std::string::npos);
    EXPECT_TRUE(page.body.contains("<html"));
    for (const char *file : {"/web/board.css", "/web/board.js"})
        EXPECT_EQ(get(*client, QString::fromLatin1(file)).status, 200) << file;
    for (const char *missing : {"/web/nothing.js", "/web/..%2Fmain.cpp", "/web/", "/v2/health", "/v1/health/x"})
        EXPECT_EQ(get(*client, QString::fromLatin1(missing)).status, 404) << missing;
}

TEST_F(Players, AWrongMethodIsTold)
{
    const Reply reply = post(*client, QStringLiteral("/v1/health"), {});
    EXPECT_EQ(reply.status, 405);
    EXPECT_EQ(reply.header("Allow"), "GET");
}

} // namespace
} // namespace zam::test
