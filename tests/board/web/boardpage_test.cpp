// SPDX-License-Identifier: GPL-3.0-or-later
// The board's web page as a reader's browser shows it: a real zamroku-board on loopback holding
// two real clears of stage 1, and Debian's chromium, headless, opening the page's links. What the
// page shows is read from the document chromium ends with, and the run's path from its picture
// of the window.
#include "tests/board/boardhttp.h"
#include "tests/board/boardprocess.h"
#include "tests/board/web/headlesschromium.h"
#include "tests/board/web/pathpixels.h"

#include "assets/imagepicture.h"
#include "logic/history/pathtext.h"
#include "logic/laptext.h"
#include "stages/picturefile/stagepicturefile.h"
#include "tests/common/clearpath.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zam::boardweb {
namespace {

// The colour the page draws a run's path in.
constexpr QRgb pathColour = 0xFFFF00FF;

struct Holder {
    QString name;
    QString run;
    LapTime lap = 0;
    std::vector<PathPoint> path;
};

// One board for the whole suite: starting it and sending the clears is the slow part. Its own
// SQLite folder even when the API tests share a PostgreSQL database: the ranks read here are
// those of these two clears alone.
struct Seeded {
    QTemporaryDir data;
    test::BoardProcess board;
    QByteArray pictureFile;  // stage 1's picture as the board serves it
    QImage picture;
    std::vector<Holder> holders;  // fastest first
};

std::unique_ptr<Seeded> seeded;
QString seedFailure;

QString escapedHtml(const QString &text)
{
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

class BoardPage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto made = std::make_unique<Seeded>();
        if (!made->data.isValid()) {
            seedFailure = QStringLiteral("no temporary data folder: ") + made->data.errorString();
            return;
        }
        if (!made->board.start({QStringLiteral("--data"), made->data.path()})) {
            seedFailure = QStringLiteral("the board did not start: ") + made->board.errors();
            return;
        }
        QString failure;
        if (!seed(*made, failure)) {
            seedFailure = failure + QStringLiteral(" (board: ") + made->board.errors() + QStringLiteral(")");
            return;
        }
        seeded = std::move(made);
    }

    static void TearDownTestSuite() { seeded.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(seeded) << "the board could not be seeded: " << seedFailure.toStdString();
    }

    // Two holders of stage 1 in the normal mode, each with a path that clears it; the second
    // has a name that is markup if a page ever took it as such.
    static bool seed(Seeded &s, QString &failure)
    {
        const auto client = s.board.client();
        const test::Reply picture = test::get(*client, QStringLiteral("/v1/packs/builtin/stages/1/picture"));
        if (picture.status != 200) {
            failure = QStringLiteral("no stage 1 picture from the board (status %1)").arg(picture.status);
            return false;
        }
        s.pictureFile = picture.body;
        auto decoded = decodeStagePicture(s.pictureFile, QStringLiteral("stage 1"));
        if (!std::holds_alternative<QImage>(decoded)) {
            failure = QStringLiteral("the board's stage 1 picture does not decode");
            return false;
        }
        s.picture = std::get<QImage>(decoded);
        const StagePicture stage = toStagePicture(s.picture);

        // Fewer points, the faster lap: the first holder is first in the ranking.
        const std::pair<const char *, int> holders[] = {{"ABC", 120}, {"<i>", 400}};
        for (const auto &[name, points] : holders) {
            Holder holder{QString::fromUtf8(name), QUuid::createUuid().toString(QUuid::WithoutBraces), 0,
                          test::clearPathFor(stage, Mode::Normal, points)};
            if (holder.path.empty()) {
                failure = QStringLiteral("no clearing path on stage 1");
                return false;
            }
            holder.lap = test::lapOf(holder.path);

            const auto token = test::newPlayer(*client, holder.name);
            if (!token) {
                failure = QStringLiteral("the board did not register %1").arg(holder.name);
                return false;
            }

            const QJsonObject run{{QStringLiteral("id"), holder.run},         {QStringLiteral("pack"), QStringLiteral("builtin")},
                                  {QStringLiteral("stage"), 1},               {QStringLiteral("mode"), QStringLiteral("normal")},
                                  {QStringLiteral("lap"), qint64(holder.lap)}, {QStringLiteral("path"), formatPathText(holder.path)}};
            const test::Reply sent =
                test::post(*client, QStringLiteral("/v1/runs"), QJsonDocument(run).toJson(QJsonDocument::Compact), *token);
            if (sent.status != 201) {
                failure = QStringLiteral("the board did not take %1's clear (status %2): %3").arg(
                    holder.name, QString::number(sent.status), QString::fromUtf8(sent.body));
                return false;
            }
            s.holders.push_back(std::move(holder));
        }
        if (s.holders[0].lap >= s.holders[1].lap) {
            failure = QStringLiteral("the clear of fewer points is not the faster: %1 and %2 ticks").arg(s.holders[0].lap).arg(s.holders[1].lap);
            return false;
        }
        return true;
    }

    static HeadlessChromium chromium() { return HeadlessChromium(QStringLiteral(ZAM_CHROMIUM)); }

    static QString page(const QString &fragment)
    {
        return seeded->board.url() + QStringLiteral("/") + fragment;
    }
};

TEST_F(BoardPage, RankingShowsEachHolderNameAndLapInOrderAsText)
{
    QString failure;
    const auto dom = chromium().dumpDom(page(QStringLiteral("#/packs/builtin/stages/1/normal")), failure);
    ASSERT_TRUE(dom) << failure.toStdString();
    int rank = 0;
    qsizetype after = 0;
    for (const Holder &holder : seeded->holders) {
        ++rank;
        // Rank, name, lap as the game shows it, and a link to the run, on one row; the name as
        // text: "<i>" comes back escaped, not as an element.
        const QString row = QStringLiteral("<tr data-run=\"%1\"><td class=\"rank\">%2</td><td class=\"name\">%3</td>"
                                           "<td class=\"lap\">%4</td>")
                                .arg(holder.run)
                                .arg(rank)
                                .arg(escapedHtml(holder.name), secondsText(holder.lap));
        const qsizetype at = dom->indexOf(row, after);
        EXPECT_GE(at, 0) << "no row " << row.toStdString() << " after the one before in\n" << dom->toStdString();
        EXPECT_TRUE(dom->contains(QStringLiteral("href=\"#/runs/%1\"").arg(holder.run))) << "no link to " << holder.run.toStdString();
        after = std::max(after, at);
    }
    EXPECT_TRUE(dom->contains(QStringLiteral("ランキング")));
    EXPECT_TRUE(dom->contains(QStringLiteral("<span aria-current=\"page\">ノーマル</span>"))) << dom->toStdString();
    EXPECT_TRUE(dom->contains(QStringLiteral("href=\"#/packs/builtin/stages/1/reverse\">リバース</a>"))) << dom->toStdString();
    EXPECT_FALSE(dom->contains(QStringLiteral("<i>"))) << "a holder's name was taken as markup";
}

TEST_F(BoardPage, StageShowsBothModesEachWithItsOwnRecords)
{
    QString failure;
    const auto dom = chromium().dumpDom(page(QStringLiteral("#/packs/builtin/stages/1")), failure);
    ASSERT_TRUE(dom) << failure.toStdString();
    const qsizetype normal = dom->indexOf(QStringLiteral("<section class=\"ranking-mode\" data-mode=\"normal\">"));
    const qsizetype reverse = dom->indexOf(QStringLiteral("<section class=\"ranking-mode\" data-mode=\"reverse\">"));
    ASSERT_GE(normal, 0) << dom->toStdString();
    ASSERT_GT(reverse, normal) << dom->toStdString();
    for (const Holder &holder : seeded->holders) {
        const qsizetype at = dom->indexOf(QStringLiteral("<tr data-run=\"%1\">").arg(holder.run));
        EXPECT_TRUE(at > normal && at < reverse) << holder.run.toStdString() << " is not in the normal list";
    }
    EXPECT_GT(dom->indexOf(QStringLiteral("記録はまだありません。"), reverse), reverse) << "the reverse list does not say it is empty";
}

TEST_F(BoardPage, RankingOfAModeWithoutRecordsSaysSo)
{
    QString failure;
    const auto dom = chromium().dumpDom(page(QStringLiteral("#/packs/builtin/stages/1/reverse")), failure);
    ASSERT_TRUE(dom) << failure.toStdString();
    EXPECT_TRUE(dom->contains(QStringLiteral("記録はまだありません。"))) << dom->toStdString();
    for (const Holder &holder : seeded->holders)
        EXPECT_FALSE(dom->contains(holder.run)) << "a normal-mode run in the reverse ranking";
}

TEST_F(BoardPage, RunLinkShowsItsHolderLapAndDrawnPath)
{
    const Holder &holder = seeded->holders[0];
    QString failure;
    const auto dom = chromium().dumpDom(page(QStringLiteral("#/runs/") + holder.run), failure);
    ASSERT_TRUE(dom) << failure.toStdString();
    EXPECT_TRUE(dom->contains(QStringLiteral("<dd class=\"name\">%1</dd>").arg(escapedHtml(holder.name)))) << dom->toStdString();
    EXPECT_TRUE(dom->contains(QStringLiteral("<dd class=\"lap\">%1</dd>").arg(secondsText(holder.lap)))) << dom->toStdString();
    static const QRegularExpression drawn(QStringLiteral("<canvas id=\"runpicture\"[^>]*data-state=\"drawn\""));
    EXPECT_TRUE(drawn.match(*dom).hasMatch()) << "the path was not drawn:\n" << dom->toStdString();
}

TEST_F(BoardPage, UnknownRunSaysNotFound)
{
    QString failure;
    const auto dom = chromium().dumpDom(page(QStringLiteral("#/runs/") + QUuid::createUuid().toString(QUuid::WithoutBraces)), failure);
    ASSERT_TRUE(dom) << failure.toStdString();
    static const QRegularExpression error(QStringLiteral("<p class=\"status error\">[^<]+</p>"));
    EXPECT_TRUE(error.match(*dom).hasMatch()) << dom->toStdString();
    EXPECT_FALSE(dom->contains(QStringLiteral("runpicture")));
}

// The picture of the window: the stage picture shown pixel for pixel, and the path's colour on
// every point of the path, the picture untouched away from it.
TEST_F(BoardPage, RunPathIsDrawnInItsColourOverTheStagePicture)
{
    const Holder &holder = seeded->holders[1];
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("run.png"));
    QString failure;
    ASSERT_TRUE(chromium().screenshot(page(QStringLiteral("#/runs/") + holder.run), file, failure)) << failure.toStdString();
    QImage shot(file);
    ASSERT_FALSE(shot.isNull()) << "chromium wrote no picture";

    std::vector<QPoint> points;
    for (const PathPoint &point : holder.path)
        points.push_back(point.at);
    // The line is 3 pixels wide with soft edges: 3 pixels from the path's middle covers it.
    const std::vector<bool> near = nearLine(seeded->picture.size(), points, 3.0);
    const auto offset = findPicture(shot, seeded->picture, near);
    ASSERT_TRUE(offset) << "the stage picture is not shown pixel for pixel in the window's picture";

    const QImage shown = shot.convertToFormat(QImage::Format_RGB32);
    const QImage stage = seeded->picture.convertToFormat(QImage::Format_RGB32);
    int painted = 0;
    for (const QPoint &point : points) {
        // The stage itself has no pixel of the path's colour: a match is the page's drawing.
        ASSERT_NE(stage.pixel(point), pathColour);
        if (shown.pixel(*offset + point) == pathColour)
            ++painted;
    }
    EXPECT_EQ(painted, static_cast<int>(points.size()))
        << "of " << points.size() << " path points, " << painted << " show the path's colour";
}

} // namespace
} // namespace zam::boardweb
