// SPDX-License-Identifier: GPL-3.0-or-later
// Stage pictures are the player's to paint: the game checks each one it is about to play.

#include "tests/logic/gamefixture.h"

#include <functional>
#include <ostream>

using namespace zam;

namespace {

// The fixture's course with its goal painted over as road.
StagePicture withoutGoal()
{
    return test::textStage({
        "##########",
        "#s..rr...#",
        "#s..rr...#",
        "#s..rr...#",
        "#s..rr...#",
        "##########",
    });
}

// The fixture's course with stray colours in its wall, as a painting program might leave.
StagePicture withStrayColours(std::initializer_list<QPoint> strays)
{
    StagePicture picture = test::textStage({
        "##########",
        "#s..rr..g#",
        "#s..rr..g#",
        "#s..rr..g#",
        "#s..rr..g#",
        "##########",
    });
    for (const QPoint p : strays)
        picture.paint(p, 0x123456);
    return picture;
}

struct RefusedStage {
    const char *name;
    std::function<void(TextStagePictures &)> spoil; // what is done to stage 2's picture
    QString message;
    QString details;
};

void PrintTo(const RefusedStage &c, std::ostream *os) { *os << c.name; }

class RefusedStagePicture : public GameFixture, public ::testing::WithParamInterface<RefusedStage> {};

TEST_P(RefusedStagePicture, ShowsTheTitleSaysWhyAndStartsNoRun)
{
    GetParam().spoil(pictures);
    toStageOne();
    ASSERT_TRUE(view.messages.isEmpty());
    game.nextStage();
    EXPECT_EQ(state().curstage, 2);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_EQ(view.messages[0], GetParam().message);
    EXPECT_TRUE(view.messageDetails[0].startsWith(GetParam().details)) << view.unfolded(0).toStdString();
    EXPECT_EQ(view.picture(), pictures.pictures[0]) << "the title is shown";

    // The title's blue lies where the course's start does: it is no start for this stage.
    game.pressOnMap(start);
    EXPECT_FALSE(state().running);
    game.moveOnMap(road);
    EXPECT_TRUE(view.runEnds.empty());

    game.nextStage();
    EXPECT_EQ(view.picture(), pictures.pictures[3]) << "play goes on";
    game.pressOnMap(start);
    EXPECT_TRUE(state().running);
}

INSTANTIATE_TEST_SUITE_P(, RefusedStagePicture, ::testing::Values(
    RefusedStage{"CannotBeHad", [](TextStagePictures &p) { p.pictures.erase(2); },
                 QStringLiteral("ステージの絵が読み込めません。"), QStringLiteral("stage 2\n理由：")},
    RefusedStage{"CannotBePlayed", [](TextStagePictures &p) { p.pictures[2] = withoutGoal(); },
                 QStringLiteral("ステージ2：このステージの絵では遊べません。"),
                 QStringLiteral("・ゴール（赤）がありません。\n　ゴールは赤（#FF0000）で塗ってください。")}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

using CheckedStages = GameFixture;

TEST_F(CheckedStages, APictureWithWarningsPlaysAndIsToldOfOnceAGame)
{
    const StagePicture warned = withStrayColours({{20, 30}});
    pictures.pictures[2] = warned;
    pictures.pictures[4] = warned;
    toStageOne();
    game.nextStage();
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_EQ(view.messages[0], QStringLiteral("ステージ2：このステージの絵には気になる所があります。"));
    EXPECT_TRUE(view.messageDetails[0].contains(QStringLiteral("決まった5色以外の色が 1 点あります（20,30）。")))
        << view.messageDetails[0].toStdString();
    EXPECT_EQ(view.picture(), warned);

    clearRun(25);
    submitName(QStringLiteral("ABC"));
    game.pressOnMap(start);
    game.moveOnMap(wall);
    ASSERT_EQ(view.runEnds, (std::vector{RunEnd::StageClear, RunEnd::GameOver})) << "it plays";
    game.toggleMode();
    game.nextStage();
    game.previousStage();
    game.nextStage();
    game.nextStage();
    EXPECT_EQ(state().curstage, 4);
    EXPECT_EQ(view.picture(), warned);
    EXPECT_EQ(view.messages.size(), 1) << "the same picture again, after runs, elsewhere and on another stage";

    // Edited while the game runs, it is a picture the player has not heard of.
    pictures.pictures[4] = withStrayColours({{20, 30}, {21, 30}});
    game.toggleMode();
    ASSERT_EQ(view.messages.size(), 2);
    EXPECT_EQ(view.messages[1], QStringLiteral("ステージ4：このステージの絵には気になる所があります。"));
    EXPECT_TRUE(view.messageDetails[1].contains(QStringLiteral("2 点あります（20,30 21,30）")))
        << view.messageDetails[1].toStdString();
    game.toggleMode();
    EXPECT_EQ(view.messages.size(), 2);
}

} // namespace
