// SPDX-License-Identifier: GPL-3.0-or-later
// After a clear the map shows how far the lap was from the best lap before the run, until the
// player does something else.
#include "logic/lapdifference.h"
#include "tests/logic/gamefixture.h"

#include <functional>

using namespace zam;

namespace {

// Adds holdRecord to GameFixture so each test starts from a stage-one record with its entry
// already closed.
class LapDifference : public GameFixture {
protected:
    // A record of `ticks` on stage 1 normal, its holder named.
    void holdRecord(int ticks)
    {
        toStageOne();
        clearRun(ticks);
        // Storing a name closes the entry and lifts the guard, so the clears that follow are
        // ordinary runs.
        submitName(QStringLiteral("ABC"));
    }
};

} // namespace

TEST(LapDifferenceText, SecondsWithTwoDecimalsAndASign)
{
    const struct {
        LapTime ticks;
        const char16_t *shown;
    } cases[] = {
        {-12, u"\u22120.12"}, {130, u"+1.30"}, {0, u"\u00B10.00"},
        {-100, u"\u22121.00"}, {5, u"+0.05"}, {12345, u"+123.45"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lapDifferenceText(c.ticks), QString::fromUtf16(c.shown)) << c.ticks;
}

TEST_F(LapDifference, AClearShowsItsLapAgainstTheBestBeforeIt)
{
    toStageOne();
    clearRun(50);
    EXPECT_EQ(view.lapDifference, std::nullopt) << "no best lap to compare the first with";
    submitName(QStringLiteral("ABC"));

    std::optional<LapTime> underTheWindow;
    // The hook runs while the stage-clear window is shown, so it captures the value the player
    // sees under it.
    view.whileRunEndShown = [&] { underTheWindow = view.lapDifference; };
    clearRun(62);
    // 62 − 50 = 12.
    EXPECT_EQ(underTheWindow, 12) << "slower than the record, shown as the stage-clear window opens";
    EXPECT_EQ(view.lapDifference, 12) << "it stays once the window is closed";

    clearRun(38);
    // 62 did not beat 50, so the best before this run is still 50: 38 − 50 = −12.
    EXPECT_EQ(view.lapDifference, -12) << "against 50, the best before this run, not 62";
    submitName(QStringLiteral("DEF"));
    EXPECT_EQ(view.lapDifference, -12) << "naming the holder does not hide it";
}

TEST_F(LapDifference, ALevelLapShowsZero)
{
    holdRecord(40);
    clearRun(40);
    // 40 − 40 = 0; an equal lap is no record, yet the difference is still shown.
    EXPECT_EQ(view.lapDifference, 0);
}

TEST_F(LapDifference, TheChoiceToHideItIsKept)
{
    holdRecord(30);
    clearRun(45);
    ASSERT_EQ(view.lapDifference, 15);
    game.setLapDifferenceShown(false);
    EXPECT_EQ(view.lapDifference, std::nullopt) << "turned off while shown";

    // Would be 35 − 30 = +5, but it stays hidden while the choice is off.
    clearRun(35);
    EXPECT_EQ(view.lapDifference, std::nullopt);
    game.setLapDifferenceShown(true);
    clearRun(25);
    // The 35 lap was no record, so the best is still 30: 25 − 30 = −5.
    EXPECT_EQ(view.lapDifference, -5);
}

namespace {

struct PlayerAction {
    const char *name;
    // The action each instance runs once the difference is shown; `name` names the instance and
    // what PrintTo prints.
    std::function<void(Game &)> act;
};

void PrintTo(const PlayerAction &a, std::ostream *os) { *os << a.name; }

class LapDifferenceGoes : public LapDifference, public ::testing::WithParamInterface<PlayerAction> {};

} // namespace

TEST_P(LapDifferenceGoes, WhenThePlayerMovesOn)
{
    holdRecord(30);
    clearRun(45);
    ASSERT_EQ(view.lapDifference, 15);
    // Each action must clear the shown difference, whether it is a plain press on the map, a press
    // that starts the next run, a stage change, a mode switch or a replay.
    GetParam().act(game);
    EXPECT_EQ(view.lapDifference, std::nullopt);
}

// The last lambda names each instance after its action's `name`, so failures read as the action.
INSTANTIATE_TEST_SUITE_P(
    LapDifference, LapDifferenceGoes,
    ::testing::Values(PlayerAction{"PressOnTheMap", [](Game &g) { g.pressOnMap(GameFixture::wall); }},
                      PlayerAction{"PressStartingTheNextRun", [](Game &g) { g.pressOnMap(GameFixture::start); }},
                      PlayerAction{"NextStage", [](Game &g) { g.nextStage(); }},
                      PlayerAction{"StageBefore", [](Game &g) { g.previousStage(); }},
                      PlayerAction{"ModeSwitched", [](Game &g) { g.toggleMode(); }},
                      PlayerAction{"Replay", [](Game &g) { g.replayCommand(); }}),
    [](const auto &param) { return std::string(param.param.name); });
