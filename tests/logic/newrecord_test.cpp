// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/logic/gamefixture.h"

#include "logic/bestlapfile.h"

#include <QDir>

#include <functional>

using namespace zam;

using NewRecord = GameFixture;

TEST_F(NewRecord, AFasterLapTakesTheRecordAtOnceAndAsksForTheName)
{
    toStageOne();
    FakeView &v = view;
    const GameState &s = state();
    // Runs while the clear window is open, so these checks see the state the player sees before
    // closing it.
    view.whileRunEndShown = [&] {
        // The main window is already refreshed when the clear window opens.
        EXPECT_EQ(v.bannerText, QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
        EXPECT_EQ(v.bannerColour, colours::blue);
        EXPECT_EQ(v.screens.back().bestTime, 30);
        EXPECT_TRUE(v.entryVisible);
        EXPECT_EQ(s.nameGuard, NameGuard::Up);
    };
    clearRun(30);

    // The time is stored as soon as the run ends; only the name waits for the entry.
    EXPECT_EQ(state().records.besttimes[1], 30);
    EXPECT_EQ(state().records.bestnames[1], QString()) << "the name waits for the entry";
    // The guard is up, so commands are refused until a name is stored.
    EXPECT_FALSE(game.acceptsCommands());
}

TEST_F(NewRecord, AnEqualLapIsNoRecord)
{
    toStageOne();
    clearRun(25);
    submitName(QStringLiteral("ABC"));
    ASSERT_EQ(state().nameGuard, NameGuard::Down);

    // A lap equal to the record is an ordinary clear: the guard stays down, no entry opens and no
    // best-lap banner is shown, either under the window or after it.
    clearRun(25);
    EXPECT_EQ(state().records.besttimes[1], 25);
    EXPECT_EQ(state().nameGuard, NameGuard::Down);
    EXPECT_FALSE(view.underWindows.back().entryVisible);
    EXPECT_NE(view.underWindows.back().banner, QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
    EXPECT_FALSE(view.entryVisible);
    EXPECT_NE(view.bannerText, QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
    EXPECT_EQ(view.runEnds.back(), RunEnd::StageClear);

    // Beating 25 by one tick is a record, stored at once.
    clearRun(24);
    EXPECT_EQ(state().records.besttimes[1], 24);
    EXPECT_EQ(state().records.bestnames[1], QStringLiteral("ABC")) << "the old holder stays until a name is given";
    EXPECT_EQ(view.screens.back().bestName, QStringLiteral("ABC"));
}

TEST_F(NewRecord, ReverseRecordsLiveInTheirOwnSlots)
{
    toStageOne();
    game.nextStage();
    // Stage 2 in reverse; the run below starts at the goal and ends at the start after one tick.
    game.toggleMode(); // stage 2, reverse
    game.pressOnMap(goal);
    game.tick();
    game.moveOnMap(start);
    // Stage 2 reversed keeps its record in slot 12, and stage 2 normal in slot 2 stays at
    // noRecord.
    EXPECT_EQ(state().records.besttimes[12], 1);
    EXPECT_EQ(state().records.besttimes[2], noRecord);
    submitName(QStringLiteral("ﾘﾊﾞ"));
    EXPECT_EQ(state().records.bestnames[12], QStringLiteral("ﾘﾊﾞ"));
}

TEST_F(NewRecord, AStoredNameClosesTheEntryAndShowsTheBannerOnceMore)
{
    toStageOne();
    clearRun(10);
    const std::size_t updatesBefore = view.screens.size();
    submitName(QStringLiteral("ｱｲｳ"));

    EXPECT_EQ(state().records.bestnames[1], QStringLiteral("ｱｲｳ"));
    EXPECT_FALSE(view.entryVisible);
    EXPECT_EQ(state().nameGuard, NameGuard::Down);
    EXPECT_TRUE(game.acceptsCommands());
    EXPECT_FALSE(view.entryVisible);
    // Storing the name refreshes the screen exactly once, and that refresh shows the banner again
    // with the new holder.
    EXPECT_EQ(view.screens.size(), updatesBefore + 1);
    EXPECT_EQ(view.bannerText, QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
    EXPECT_EQ(view.screens.back().bestName, QStringLiteral("ｱｲｳ"));
}

struct NameCase {
    const char *what;
    QString typed;
    QString refusal; // empty: accepted
};

// Test names in CTest's list read as the case, not as raw bytes.
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.what; }

class NameSubmit : public GameFixture, public ::testing::WithParamInterface<NameCase> {};

// Each case makes a record and types a name: an accepted name is stored and the guard lifted,
// while a refused one leaves the name empty and the entry open.
TEST_P(NameSubmit, RefusesOrStores)
{
    toStageOne();
    clearRun(10);
    const auto refusal = game.submitName(GetParam().typed);
    if (GetParam().refusal.isEmpty()) {
        EXPECT_FALSE(refusal.has_value());
        EXPECT_EQ(state().records.bestnames[1], GetParam().typed);
        EXPECT_FALSE(view.entryVisible);
        EXPECT_TRUE(game.acceptsCommands());
    } else {
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->message, GetParam().refusal);
        EXPECT_EQ(state().records.bestnames[1], QString());
        EXPECT_TRUE(view.entryVisible) << "the entry stays open with its text";
        EXPECT_FALSE(game.acceptsCommands());
    }
}

const QString emptyName = QStringLiteral("名前を半角３文字で入れてください");
const QString rudeName = QStringLiteral("卑猥な言葉は慎みましょう・・・");
const QString unusable = QStringLiteral("使えない文字が入っています");

// The prefix is empty; the last lambda names each instance after its `what`. Only all-lower or
// all-upper "sex" is refused, and U+FF5E FULLWIDTH TILDE passes while U+301C WAVE DASH does not.
INSTANTIATE_TEST_SUITE_P(, NameSubmit, ::testing::Values(
    NameCase{"Empty", QString(), emptyName},
    NameCase{"RudeLower", QStringLiteral("sex"), rudeName},
    NameCase{"RudeUpper", QStringLiteral("SEX"), rudeName},
    NameCase{"MixedCasePasses", QStringLiteral("Sex"), QString()},
    NameCase{"Letters", QStringLiteral("ABC"), QString()},
    NameCase{"HalfWidthKatakana", QStringLiteral("ｱｲｳ"), QString()},
    NameCase{"Kanji", QStringLiteral("山田"), QString()},
    NameCase{"FullWidthTilde", QStringLiteral("～"), QString()},
    NameCase{"QuoteAndComma", QStringLiteral("a\",") , QString()},
    NameCase{"Emoji", QStringLiteral("A😀"), unusable},
    NameCase{"WaveDash", QStringLiteral("〜"), unusable},
    NameCase{"Hangul", QStringLiteral("한"), unusable},
    NameCase{"Tab", QStringLiteral("a\tb"), unusable},
    NameCase{"LineBreak", QStringLiteral("a\r\n"), unusable},
    // Half of a surrogate pair, as a box cut at three UTF-16 units leaves it.
    NameCase{"LoneHighSurrogateAtTheEnd", QStringLiteral("ab") + QChar(0xD83D), unusable},
    NameCase{"LoneHighSurrogateAlone", QString(QChar(0xD83D)), unusable},
    NameCase{"LoneLowSurrogate", QString(QChar(0xDE00)) + QStringLiteral("a"), unusable},
    // The code page writes U+F86F as the bytes of "№": it would come back another character.
    NameCase{"MapsToAnotherCharacter", QString(QChar(0xF86F)), unusable},
    NameCase{"NumeroSignItself", QStringLiteral("№1"), QString()}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

TEST_F(NewRecord, RefusalsAreRepeatableAndTheNextTryCounts)
{
    toStageOne();
    clearRun(10);
    submitName(QString());
    submitName(QString());
    submitName(QStringLiteral("sex"));
    // Each refusal shows its message again, in order, rather than only the first.
    EXPECT_EQ(view.messages, QStringList({emptyName, emptyName, rudeName}));
    submitName(QStringLiteral("OK!"));
    EXPECT_EQ(state().records.bestnames[1], QStringLiteral("OK!"));
}

struct GuardedCommand {
    const char *name;
    // Each command reports whether it acted by comparing the state before and after, or, for
    // ListOrEnd, by whether saveForCommand gave back a value.
    std::function<bool(zam::Game &)> run; // true when the command acted
};

// Test names in CTest's list read as the case, not as raw bytes.
void PrintTo(const GuardedCommand &c, std::ostream *os) { *os << c.name; }

class Guard : public GameFixture, public ::testing::WithParamInterface<GuardedCommand> {};

TEST_P(Guard, CommandsDoNothingWhileANameIsPending)
{
    toStageOne();
    clearRun(10);
    ASSERT_FALSE(game.acceptsCommands());
    // A copy taken before the command, so its fields can be compared once the command has run.
    const GameState before = state();
    const auto screens = view.screens.size();

    EXPECT_FALSE(GetParam().run(game));
    EXPECT_EQ(state().curstage, before.curstage);
    EXPECT_EQ(state().mode, before.mode);
    EXPECT_EQ(state().colorstart, before.colorstart);
    EXPECT_EQ(view.screens.size(), screens);
    // The data folder was never created, so the refused command saved nothing.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("zam-data"))).exists()) << "nothing saved";

    // Once the name is stored the same command acts.
    submitName(QStringLiteral("ABC"));
    EXPECT_TRUE(GetParam().run(game));
}

INSTANTIATE_TEST_SUITE_P(, Guard, ::testing::Values(
    GuardedCommand{"NextStage", [](Game &g) { const auto s = g.state().curstage; g.nextStage(); return g.state().curstage != s; }},
    GuardedCommand{"PreviousStage", [](Game &g) { const auto s = g.state().curstage; g.previousStage(); return g.state().curstage != s; }},
    GuardedCommand{"ModeToggle", [](Game &g) { const auto m = g.state().mode; g.toggleMode(); return g.state().mode != m; }},
    GuardedCommand{"ListOrEnd", [](Game &g) { return g.saveForCommand().has_value(); }}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(NewRecord, RunsStayPossibleWhileTheNameIsPending)
{
    toStageOne();
    clearRun(10);
    // The guard holds commands but not presses on the map, so a new run can start while the name
    // is pending.
    game.pressOnMap(start);
    EXPECT_TRUE(state().running) << "the press is not guarded";
    game.moveOnMap(road);
    EXPECT_TRUE(state().running);
}

// The window greys out what the guard holds from these reports: one as it takes hold, once the
// clear window is closed, and one as it lets go, by a name or a lost run.
TEST_F(NewRecord, TheGuardTellsTheWindowWhenItHoldsAndWhenItLetsGo)
{
    toStageOne();
    clearRun(10);
    // One report as the guard takes hold at the record, and one more as the name lets it go.
    EXPECT_EQ(view.guardShown, std::vector<bool>{true});
    submitName(QStringLiteral("ABC"));
    EXPECT_EQ(view.guardShown, (std::vector<bool>{true, false}));

    // A 5-tick record raises the guard again (true); hitting the wall loses the run and lowers it
    // (false).
    clearRun(5);
    game.pressOnMap(start);
    game.moveOnMap(wall);
    EXPECT_TRUE(game.acceptsCommands());
    EXPECT_EQ(view.guardShown, (std::vector<bool>{true, false, true, false}));

    clearRun(20); // no record: nothing to hold
    EXPECT_EQ(view.guardShown.size(), 4U);
}

TEST_F(NewRecord, ALostRunLiftsThePendingGuardButKeepsTheEntry)
{
    toStageOne();
    clearRun(10);
    game.pressOnMap(start);
    // Losing the run lowers the guard, so the stage change below is allowed, but the entry stays
    // open for stage 1's record.
    game.moveOnMap(wall);

    EXPECT_EQ(state().nameGuard, NameGuard::Down);
    EXPECT_TRUE(game.acceptsCommands());
    EXPECT_TRUE(view.entryVisible);
    game.nextStage();
    EXPECT_EQ(state().curstage, 2);

    // The name belongs to the record that waits for it, whichever stage is shown at the click.
    submitName(QStringLiteral("XYZ"));
    EXPECT_EQ(state().records.bestnames[1], QStringLiteral("XYZ"));
    EXPECT_EQ(state().records.bestnames[2], QString());
    EXPECT_FALSE(view.entryVisible);
    EXPECT_EQ(view.screens.back().stage, 2) << "the screen stays on the stage shown";

    // And the file says so after the next save.
    ASSERT_TRUE(game.saveForCommand());
    // The record file now holds stage 1's time with the late name, and stage 2 has none.
    const auto saved = zam::readBestLapFile(data().recordFilePath());
    EXPECT_EQ(saved.table.besttimes[1], 10);
    EXPECT_EQ(saved.table.bestnames[1], QStringLiteral("XYZ"));
    EXPECT_EQ(saved.table.bestnames[2], QString());
}

TEST_F(NewRecord, ANewerRecordElsewhereTakesTheEntryOver)
{
    toStageOne();
    clearRun(10);
    game.pressOnMap(start);
    game.moveOnMap(wall); // lifts the guard, the entry stays
    game.nextStage();
    // A 7-tick record on stage 2 opens a new entry, so the name typed next goes to stage 2 and
    // stage 1 keeps its old holder.
    clearRun(7); // a record on stage 2 while stage 1's name is still pending

    submitName(QStringLiteral("NEW"));
    EXPECT_EQ(state().records.bestnames[2], QStringLiteral("NEW"));
    EXPECT_EQ(state().records.bestnames[1], QString()) << "stage 1's record keeps its old holder";
    EXPECT_EQ(state().records.besttimes[1], 10);
    EXPECT_EQ(state().records.besttimes[2], 7);
}

TEST_F(NewRecord, AFurtherRecordWhilePendingRaisesTheGuardAgain)
{
    toStageOne();
    clearRun(10);
    // Beating the pending 10 with 5 stores the new time and keeps the guard up for the newer
    // record.
    clearRun(5);
    EXPECT_EQ(state().records.besttimes[1], 5);
    EXPECT_EQ(state().nameGuard, NameGuard::Up);
    EXPECT_FALSE(game.acceptsCommands());
}
