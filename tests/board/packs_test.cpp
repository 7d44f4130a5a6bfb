// SPDX-License-Identifier: GPL-3.0-or-later
// Packs: uploaded when every picture is one the game plays, named by the game's own content id,
// listed and downloaded; an author time is proven once the uploader sends a clear at that lap.
#include "tests/board/clearrun.h"
#include "tests/board/sharedboard.h"
#include "tests/common/textpicture.h"

#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUuid>

namespace zam::test {
namespace {

QByteArray bmpOf(const StagePicture &picture)
{
    const QImage image(reinterpret_cast<const uchar *>(picture.qtRgb32()), picture.width(), picture.height(),
                       static_cast<qsizetype>(picture.width()) * 4, QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A small stage of its own: start, a road, the goal, and a row of road pixels apart from the
// way, different for every call, so each upload is a pack no earlier run of the suite made.
StagePicture smallStage(int roadLength)
{
    // Rows of one width, the marks' 32 at least.
    const std::size_t width = std::max<std::size_t>(static_cast<std::size_t>(roadLength) + 4, 32);
    std::string way = "#s" + std::string(static_cast<std::size_t>(roadLength), '.') + "g#";
    way.resize(width, '#');
    const std::string wall(width, '#');
    std::string marks(width, '#');
    const quint32 bits = QRandomGenerator::global()->generate();
    for (int i = 0; i < 32; ++i)
        if (bits & (1u << i))
            marks[static_cast<std::size_t>(i)] = '.';
    return textStage({wall.c_str(), way.c_str(), wall.c_str(), wall.c_str(), marks.c_str()});
}

QJsonArray base64List(const std::vector<QByteArray> &pictures)
{
    QJsonArray list;
    for (const QByteArray &picture : pictures)
        list.append(QString::fromLatin1(picture.toBase64()));
    return list;
}

QByteArray packBody(const QString &ini, const QJsonArray &pictures)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("ini"), ini}, {QStringLiteral("pictures"), pictures}}).toJson();
}

class Packs : public SharedBoard {
protected:
    QJsonObject listed(const QString &id)
    {
        const Reply list = get(*client, QStringLiteral("/v1/packs"));
        EXPECT_EQ(list.status, 200);
        for (const QJsonValue &pack : list.json.value(QLatin1String("packs")).toArray())
            if (pack.toObject().value(QLatin1String("pack")).toString() == id)
                return pack.toObject();
        return {};
    }
};

TEST_F(Packs, APackIsUploadedListedDownloadedAndItsTimeProven)
{
    const auto token = newPlayer(*client, QStringLiteral("UPL"));
    ASSERT_TRUE(token);
    const StagePicture first = smallStage(4);
    const std::vector<QByteArray> pictures{bmpOf(first), bmpOf(smallStage(9))};
    const auto clear = clearOf(first, Mode::Normal);
    ASSERT_TRUE(clear);
    const QString ini = QStringLiteral("[pack]\ntitle=テストのパック\nauthor=UPL\n[stage1]\nnormal=%1\npicture=%2\n"
                                       "[stage2]\nreverse=77\npicture=0000000000000000\n")
                            .arg(clear->lap)
                            .arg(packPictureDigest(pictures[0]));
    const QByteArray body = packBody(ini, base64List(pictures));

    const Reply uploaded = post(*client, QStringLiteral("/v1/packs"), body, *token);
    ASSERT_EQ(uploaded.status, 201) << uploaded.body.toStdString();
    const QString id = uploaded.json.value(QLatin1String("pack")).toString();
    EXPECT_EQ(id, packContentId(pictures)) << "the game's own id for the same pictures";
    const Reply again = post(*client, QStringLiteral("/v1/packs"), body, *token);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.json.value(QLatin1String("pack")).toString(), id);

    QJsonObject pack = listed(id);
    ASSERT_FALSE(pack.isEmpty());
    EXPECT_EQ(pack.value(QLatin1String("title")).toString(), QStringLiteral("テストのパック"));
    EXPECT_EQ(pack.value(QLatin1String("author")).toString(), QStringLiteral("UPL"));
    EXPECT_EQ(pack.value(QLatin1String("stages")).toInt(), 2);
    // Stage 2's time names another picture: it is not the pack's, as in the game.
    const QJsonArray unproven{QJsonObject{{QStringLiteral("stage"), 1}, {QStringLiteral("mode"), QStringLiteral("normal")},
                                          {QStringLiteral("lap"), clear->lap}, {QStringLiteral("proven"), false}}};
    EXPECT_EQ(pack.value(QLatin1String("times")).toArray(), unproven);
    EXPECT_EQ(get(*client, QStringLiteral("/v1/packs")).json.value(QLatin1String("packs")).toArray().first().toObject().value(QLatin1String("pack")).toString(),
              QStringLiteral("builtin"));

    const Reply download = get(*client, QStringLiteral("/v1/packs/") + id);
    ASSERT_EQ(download.status, 200);
    EXPECT_EQ(download.json.value(QLatin1String("ini")).toString(), ini);
    EXPECT_EQ(download.json.value(QLatin1String("pictures")).toArray(), base64List(pictures));
    const Reply picture = get(*client, QStringLiteral("/v1/packs/%1/stages/2/picture").arg(id));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), "image/bmp");
    EXPECT_EQ(picture.body, pictures[1]);
    EXPECT_EQ(get(*client, QStringLiteral("/v1/packs/%1/stages/3/picture").arg(id)).status, 404);
    EXPECT_EQ(get(*client, QStringLiteral("/v1/packs/%1/stages/3/normal/top").arg(id)).status, 404);

    // Another player's clear at that lap proves nothing; the uploader's does.
    ClearRun run = *clear;
    run.pack = id;
    const auto other = newPlayer(*client, QStringLiteral("OTH"));
    ASSERT_TRUE(other);
    ASSERT_EQ(post(*client, QStringLiteral("/v1/runs"), run.body(), *other).status, 201);
    EXPECT_FALSE(listed(id).value(QLatin1String("times")).toArray().first().toObject().value(QLatin1String("proven")).toBool());
    run.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Reply proof = post(*client, QStringLiteral("/v1/runs"), run.body(), *token);
    ASSERT_EQ(proof.status, 201) << proof.body.toStdString();
    EXPECT_TRUE(listed(id).value(QLatin1String("times")).toArray().first().toObject().value(QLatin1String("proven")).toBool());
    const QJsonArray entries = get(*client, QStringLiteral("/v1/packs/%1/stages/1/normal/top").arg(id)).json.value(QLatin1String("entries")).toArray();
    EXPECT_EQ(entries.size(), 2);
}

TEST_F(Packs, PicturesTheGameWouldNotPlayAreRefusedWithTheirReasons)
{
    const auto token = newPlayer(*client, QStringLiteral("BAD"));
    ASSERT_TRUE(token);
    const QByteArray good = bmpOf(smallStage(3));
    const QByteArray allWall = bmpOf(textStage({"####"}));
    const QByteArray noGoal = bmpOf(textStage({"#s..#"}));
    const QByteArray notAPicture("BM this is no picture");
    const Reply reply = post(*client, QStringLiteral("/v1/packs"),
                             packBody(QString(), base64List({good, allWall, notAPicture, noGoal})), *token);
    ASSERT_EQ(reply.status, 422) << reply.body.toStdString();
    EXPECT_EQ(reply.error(), QStringLiteral("picture"));
    const QJsonArray stages = reply.json.value(QLatin1String("stages")).toArray();
    ASSERT_EQ(stages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject stage = stages[i].toObject();
        EXPECT_EQ(stage.value(QLatin1String("stage")).toInt(), i + 2);
        EXPECT_FALSE(stage.value(QLatin1String("reasons")).toArray().isEmpty());
    }
    EXPECT_GE(stages[0].toObject().value(QLatin1String("reasons")).toArray().size(), 2) << "no start and no goal";
    EXPECT_TRUE(listed(packContentId({good, allWall, notAPicture, noGoal})).isEmpty());
}

TEST_F(Packs, BadUploadsAreRefused)
{
    const auto token = newPlayer(*client, QStringLiteral("BDU"));
    ASSERT_TRUE(token);
    const QString good = QString::fromLatin1(bmpOf(smallStage(3)).toBase64());
    QJsonArray eleven;
    for (int i = 0; i < 11; ++i)
        eleven.append(good);
    const std::vector<std::pair<const char *, QByteArray>> cases{
        {"no pictures", packBody(QString(), {})},
        {"eleven pictures", packBody(QString(), eleven)},
        {"not base64", packBody(QString(), {QStringLiteral("!!!")})},
        {"a number for a picture", QByteArrayLiteral("{\"pictures\": [1]}")},
        {"ini not text", QByteArrayLiteral("{\"ini\": 5, \"pictures\": [\"") + good.toLatin1() + "\"]}"},
        {"not JSON", QByteArrayLiteral("pictures")},
    };
    for (const auto &[what, body] : cases) {
        SCOPED_TRACE(what);
        const Reply reply = post(*client, QStringLiteral("/v1/packs"), body, *token);
        EXPECT_EQ(reply.status, 422) << reply.body.toStdString();
        EXPECT_EQ(reply.error(), QStringLiteral("field"));
    }
    EXPECT_EQ(post(*client, QStringLiteral("/v1/packs"), packBody(QString(), {good})).status, 401);
    EXPECT_EQ(get(*client, QStringLiteral("/v1/packs/0123456789abcdef")).status, 404);
    EXPECT_EQ(get(*client, QStringLiteral("/v1/packs/not-a-pack")).status, 404);
}

TEST_F(Packs, TheBuiltInStagesAreThePackBuiltin)
{
    const Reply builtin = get(*client, QStringLiteral("/v1/packs/builtin"));
    ASSERT_EQ(builtin.status, 200);
    const QJsonArray pictures = builtin.json.value(QLatin1String("pictures")).toArray();
    ASSERT_EQ(pictures.size(), 10);
    EXPECT_EQ(builtin.json.value(QLatin1String("stages")).toInt(), 10);
    for (int stage = 1; stage <= 10; ++stage) {
        const QByteArray bytes = QByteArray::fromBase64(pictures[stage - 1].toString().toLatin1());
        EXPECT_TRUE(pictureOf(bytes)) << stage;
        EXPECT_EQ(get(*client, QStringLiteral("/v1/packs/builtin/stages/%1/picture").arg(stage)).body, bytes);
    }
    // Uploaded as a pack, they are the built-in pack still.
    const auto token = newPlayer(*client, QStringLiteral("BLT"));
    ASSERT_TRUE(token);
    const Reply uploaded = post(*client, QStringLiteral("/v1/packs"), packBody(QString(), pictures), *token);
    EXPECT_EQ(uploaded.status, 200) << uploaded.body.left(300).toStdString();
    EXPECT_EQ(uploaded.json.value(QLatin1String("pack")).toString(), QStringLiteral("builtin"));
}

} // namespace
} // namespace zam::test
