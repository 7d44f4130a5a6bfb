// SPDX-License-Identifier: GPL-3.0-or-later
// Runs queued for a world board in the history file: sent, tried again, refused and told, each
// state kept across games, a file of the previous version given the outbox with its runs kept.
#include "logic/history/outbox.h"
#include "tests/history/historyfixture.h"
#include "tests/history/peek.h"
#include "tests/logic/testfiles.h"

#include <QUuid>

#include <memory>

using namespace zam;

namespace {

// The board most runs are queued for. waitingFor matches the address text exactly, so the same
// host without its port lists none of them.
const QString board = QStringLiteral("https://board.example:8750");
// The failure a file with user_version 3 gives; a file this game has brought up to date reads 2.
const QString laterVersion = QStringLiteral("新しい版のザムロクが作った履歴ファイルです");

// A run for `toBoard` whose last path point is at `lap`, so runs of different stage or lap never
// compare equal.
OutboxRun bestLap(int stage, LapTime lap, const QString &toBoard = board)
{
    return {toBoard, QStringLiteral("builtin"), stage, Mode::Normal, lap, QStringLiteral("ABC"),
            QStringLiteral("0 57 349;1 58 349;%1 540 62").arg(lap)};
}

// Each helper records a failed read as a test failure and still gives back what it has, so a test
// goes on to compare ids.
class OutboxTest : public HistoryFixture {
protected:
    // Queued at `seconds` after the fixture's moment; its id.
    QString queued(const OutboxRun &run, int seconds = 0)
    {
        // On failure the id is empty; AFileOfALaterVersionIsNotWrittenTo checks that it is null.
        const auto id = outbox.queue(run, at(seconds));
        EXPECT_TRUE(id) << id.failure.toStdString();
        return id.value;
    }
    QStringList waitingIds(const QString &toBoard = board)
    {
        const auto waiting = outbox.waitingFor(toBoard);
        EXPECT_TRUE(waiting) << waiting.failure.toStdString();
        QStringList ids;
        for (const WaitingRun &run : waiting.value)
            ids << run.id;
        return ids;
    }
    QStringList refusedIds()
    {
        const auto refused = outbox.refusalsNotTold();
        EXPECT_TRUE(refused) << refused.failure.toStdString();
        QStringList ids;
        for (const RefusedRun &run : refused.value)
            ids << run.id;
        return ids;
    }

    // Built on the fixture's history, so it writes the same file and tells the player through the
    // same messenger that `told` records.
    Outbox outbox{history};
};

// One step of a run's way to the board, and whether it found the run in a state to change.
enum class Step { Sent, Attempted, Refused, RefusedAgain, Told };

// One parameter of OutboxCycles: the steps applied to one queued run, then what must hold of that
// run afterwards.
struct Cycle {
    const char *name;
    // Each step with the value it must give: true when it found the run in a state to change,
    // false when it found the run but left it as it was.
    std::vector<std::pair<Step, bool>> steps;
    // Its row as the sqlite3 shell shows it: state, attempts, refusal_code, refusal_reason, refusal_told.
    const char *row;
    // Whether waitingFor still lists the run.
    bool waiting;
    // Whether refusalsNotTold lists the run.
    bool refusalToTell;
};

void PrintTo(const Cycle &c, std::ostream *os) { *os << c.name; }

class OutboxCycles : public OutboxTest, public ::testing::WithParamInterface<Cycle> {};

} // namespace

TEST_P(OutboxCycles, EachStepChangesAWaitingRunOnlyAndIsKept)
{
    const QString id = queued(bestLap(1, 1043));
    // A second run, one second later. Its row staying waiting|0 shows that each step changes only
    // the row of its own id.
    const QString other = queued(bestLap(2, 2000), 1); // never touched
    int n = 0;
    for (const auto &[step, changes] : GetParam().steps) {
        // A failed read and a step that changed nothing are told apart: `result` must succeed, and
        // only its value says whether the row changed.
        HistoryRead<bool> result;
        switch (step) {
        case Step::Sent: result = outbox.markSent(id); break;
        case Step::Attempted: result = outbox.markAttempted(id); break;
        case Step::Refused: result = outbox.markRefused(id, QStringLiteral("lap"), QStringLiteral("ラップが合いません")); break;
        case Step::RefusedAgain: result = outbox.markRefused(id, QStringLiteral("id"), QStringLiteral("別の記録です")); break;
        case Step::Told: result = outbox.markTold(id); break;
        }
        ASSERT_TRUE(result) << "step " << n << ": " << result.failure.toStdString();
        EXPECT_EQ(result.value, changes) << "step " << n;
        ++n;
    }

    EXPECT_EQ(waitingIds().contains(id), GetParam().waiting);
    EXPECT_EQ(refusedIds().contains(id), GetParam().refusalToTell);
    Peek peek(path());
    EXPECT_EQ(peek.rows(QStringLiteral("SELECT state, attempts, refusal_code, refusal_reason, refusal_told FROM outbox"
                                       " WHERE id = '%1'").arg(id)),
              QStringList{QString::fromUtf8(GetParam().row)});
    EXPECT_EQ(peek.rows(QStringLiteral("SELECT state, attempts FROM outbox WHERE id = '%1'").arg(other)),
              QStringList{QStringLiteral("waiting|0")});

    // As the next game finds them.
    RunHistory nextGame(path());
    // A new history and outbox on the same file stand for the next game. `other` always waits, so
    // 2 waiting runs when `id` waits too, otherwise 1.
    Outbox nextOutbox(nextGame);
    EXPECT_EQ(nextOutbox.waitingFor(board).value.size(), GetParam().waiting ? 2u : 1u);
    EXPECT_EQ(nextOutbox.refusalsNotTold().value.size(), GetParam().refusalToTell ? 1u : 0u);
}

// Taken together: Sent, Attempted and Refused change only a waiting run, and Attempted adds one to
// attempts. Told changes only a refused run not yet told. A second refusal keeps the first code
// and reason.
INSTANTIATE_TEST_SUITE_P(, OutboxCycles, ::testing::Values(
    Cycle{"JustQueued", {}, "waiting|0|NULL|NULL|0", true, false},
    Cycle{"SentAtOnce", {{Step::Sent, true}}, "sent|0|NULL|NULL|0", false, false},
    Cycle{"WaitsAfterAFailedSend", {{Step::Attempted, true}}, "waiting|1|NULL|NULL|0", true, false},
    Cycle{"SentAfterTwoFailedSends", {{Step::Attempted, true}, {Step::Attempted, true}, {Step::Sent, true}},
          "sent|2|NULL|NULL|0", false, false},
    Cycle{"RefusedWaitsToBeTold", {{Step::Attempted, true}, {Step::Refused, true}},
          "refused|1|lap|ラップが合いません|0", false, true},
    Cycle{"RefusedAndToldOnce", {{Step::Refused, true}, {Step::Told, true}, {Step::Told, false}},
          "refused|0|lap|ラップが合いません|1", false, false},
    Cycle{"RefusedNeverWaitsAgain",
          {{Step::Refused, true}, {Step::Attempted, false}, {Step::Sent, false}, {Step::RefusedAgain, false}},
          "refused|0|lap|ラップが合いません|0", false, true},
    Cycle{"SentIsNeverRefusedAfter",
          {{Step::Sent, true}, {Step::Refused, false}, {Step::Attempted, false}, {Step::Told, false}},
          "sent|0|NULL|NULL|0", false, false},
    Cycle{"AWaitingRunHasNothingToTell", {{Step::Told, false}}, "waiting|0|NULL|NULL|0", true, false},
    Cycle{"SentOnceOnly", {{Step::Sent, true}, {Step::Sent, false}}, "sent|0|NULL|NULL|0", false, false}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(OutboxTest, AQueuedRunIsReadBackAsQueuedWithANewUuid)
{
    // Queued twice, the same in every field and at the same moment: the two still get different
    // ids.
    const OutboxRun run{board, QStringLiteral("mine-0123456789abcdef"), 10, Mode::Reverse, 360000,
                        QStringLiteral("ｻﾞﾑ"), QStringLiteral("0 598 399;8 599 399")};
    const QString id = queued(run, 5);
    const QString second = queued(run, 5);
    EXPECT_FALSE(QUuid::fromString(id).isNull()) << id.toStdString();
    EXPECT_FALSE(id.startsWith(u'{')) << "as the board takes it, without braces";
    EXPECT_NE(id, second);

    const auto waiting = outbox.waitingFor(board);
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting.value.size(), 2u);
    // With equal queued moments the run queued first comes first.
    EXPECT_EQ(waiting.value[0].id, id);
    EXPECT_EQ(waiting.value[0].run, run);
    EXPECT_EQ(waiting.value[0].queued, at(5));
    EXPECT_EQ(waiting.value[0].attempts, 0);
    // Queueing adds nothing to the runs table.
    EXPECT_TRUE(history.runsFor(10, Mode::Reverse).value.empty()) << "the runs table is the game's to write";

    Peek peek(path());
    // Mode Reverse is stored as 1. The moment is stored as UTC with milliseconds: at(5) is
    // 08:04:05.123 plus 5 s, so 08:04:10.123Z.
    EXPECT_EQ(peek.rows(QStringLiteral("SELECT stage, mode, lap, queued FROM outbox WHERE id = '%1'").arg(id)),
              QStringList{QStringLiteral("10|1|360000|2026-12-13T08:04:10.123Z")});
}

TEST_F(OutboxTest, WaitingRunsComeOldestFirstForTheirBoardOnly)
{
    // Queued at 20, -30, -60, 0 and 0 seconds. The order expected below sorts by queued moment,
    // and by order queued where two moments are equal.
    const QString third = queued(bestLap(1, 300), 20);
    const QString first = queued(bestLap(2, 100), -30);
    const QString elsewhere = queued(bestLap(3, 400, QStringLiteral("http://127.0.0.1:9000")), -60);
    const QString second = queued(bestLap(4, 200), 0);
    const QString secondToo = queued(bestLap(5, 250), 0); // the same moment: in the order queued

    EXPECT_EQ(waitingIds(), QStringList({first, second, secondToo, third}));
    EXPECT_EQ(waitingIds(QStringLiteral("http://127.0.0.1:9000")), QStringList{elsewhere});
    EXPECT_TRUE(waitingIds(QStringLiteral("https://board.example")).isEmpty());

    // A failed send keeps its place; one sent or refused leaves the line.
    ASSERT_TRUE(outbox.markAttempted(first).value);
    ASSERT_TRUE(outbox.markSent(second).value);
    ASSERT_TRUE(outbox.markRefused(third, QStringLiteral("stage"), QStringLiteral("ステージがありません")).value);
    EXPECT_EQ(waitingIds(), QStringList({first, secondToo}));
    EXPECT_EQ(outbox.waitingFor(board).value[0].attempts, 1);
}

TEST_F(OutboxTest, RefusalsAreToldInTheOrderQueuedWithTheBoardsWords)
{
    // `later` is queued and refused first, yet told second: refusals come by queued moment (0
    // before 10), not in the order refused.
    const QString later = queued(bestLap(1, 300), 10);
    const QString earlier = queued(bestLap(2, 100), 0);
    ASSERT_TRUE(outbox.markRefused(later, QStringLiteral("id"), QStringLiteral("同じ番号の別の記録があります")).value);
    ASSERT_TRUE(outbox.markRefused(earlier, QStringLiteral("lap"), QStringLiteral("ラップが合いません")).value);

    const auto refused = outbox.refusalsNotTold();
    ASSERT_TRUE(refused);
    ASSERT_EQ(refused.value.size(), 2u);
    EXPECT_EQ(refused.value[0].id, earlier);
    // The refused run comes back with every field as queued.
    EXPECT_EQ(refused.value[0].run, bestLap(2, 100));
    EXPECT_EQ(refused.value[0].code, QStringLiteral("lap"));
    EXPECT_EQ(refused.value[0].reason, QStringLiteral("ラップが合いません"));
    EXPECT_EQ(refused.value[1].id, later);
    EXPECT_EQ(refused.value[1].code, QStringLiteral("id"));

    // Once told, a refusal leaves the list; neither refused run is waiting.
    ASSERT_TRUE(outbox.markTold(earlier).value);
    EXPECT_EQ(refusedIds(), QStringList{later});
    EXPECT_TRUE(waitingIds().isEmpty());
}

TEST_F(OutboxTest, AnIdNotQueuedChangesNothing)
{
    const QString id = queued(bestLap(1, 100));
    // A fresh UUID, an empty string and a text shaped like SQL. Each mark succeeds with the value
    // false, and the one queued row stays as it was.
    for (const QString &unknown : {QUuid::createUuid().toString(QUuid::WithoutBraces), QString(),
                                   QStringLiteral("' OR 1 = 1 --")}) {
        EXPECT_FALSE(outbox.markSent(unknown).value) << unknown.toStdString();
        EXPECT_FALSE(outbox.markAttempted(unknown).value);
        EXPECT_FALSE(outbox.markRefused(unknown, QStringLiteral("x"), QStringLiteral("y")).value);
        EXPECT_FALSE(outbox.markTold(unknown).value);
    }
    Peek peek(path());
    EXPECT_EQ(peek.rows(QStringLiteral("SELECT id, state, attempts FROM outbox")), QStringList{id + QStringLiteral("|waiting|0")});
}

TEST_F(OutboxTest, NoFileYetReadsAsEmptyAndIsMadeByTheFirstQueuedRun)
{
    EXPECT_TRUE(waitingIds().isEmpty());
    EXPECT_TRUE(refusedIds().isEmpty());
    // With no file yet, a read succeeds empty and a mark succeeds with false; neither makes the
    // file.
    const auto sent = outbox.markSent(QStringLiteral("0b0e7d1c-8a3b-4c5d-9e6f-0123456789ab"));
    EXPECT_TRUE(sent);
    EXPECT_FALSE(sent.value);
    EXPECT_FALSE(QFileInfo::exists(path())) << "nothing to send makes no file";

    const QString id = queued(bestLap(1, 100));
    EXPECT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(waitingIds(), QStringList{id});
    EXPECT_TRUE(told.isEmpty());
}

// Texts as a player, a board or an edited address may give them are stored and read back as
// given, every one bound: none is taken for SQL.
TEST_F(OutboxTest, ValuesWithQuotesAndOddCharactersAreStoredAsGiven)
{
    // Each text, the empty one included, goes into every text field of a run and into its
    // refusal's code and reason.
    const QStringList odd{QStringLiteral("O'Brien"),
                          QStringLiteral("\"; DROP TABLE outbox; --"),
                          QStringLiteral("'); DELETE FROM runs; --"),
                          QStringLiteral("ｻﾞﾑ ザムロク 🐭"),
                          QStringLiteral("tab\there, line\nbreak, back\\slash, %1 %2 ?"),
                          QString()};
    for (const QString &text : odd) {
        const OutboxRun run{board + text, text, 1, Mode::Normal, 1, text, text};
        const QString id = queued(run);
        // Each run is told before the next is queued, so refusalsNotTold holds exactly one run at
        // each turn.
        ASSERT_TRUE(outbox.markRefused(id, text, text + QStringLiteral("！")).value) << text.toStdString();
        const auto refused = outbox.refusalsNotTold();
        ASSERT_TRUE(refused);
        ASSERT_EQ(refused.value.size(), 1u) << text.toStdString();
        EXPECT_EQ(refused.value[0].run, run);
        EXPECT_EQ(refused.value[0].code, text);
        EXPECT_EQ(refused.value[0].reason, text + QStringLiteral("！"));
        ASSERT_TRUE(outbox.markTold(id).value);

        Peek peek(path());
        EXPECT_EQ(peek.column(QStringLiteral("SELECT holder FROM outbox WHERE id = '%1'").arg(id)), QStringList{text});
    }
    Peek peek(path());
    // Every run was kept, one row for each text, and the file is sound after them.
    EXPECT_EQ(peek.column(QStringLiteral("SELECT count(*) FROM outbox")), QStringList{QString::number(odd.size())});
    EXPECT_EQ(peek.column(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

// A file as the previous version of the game leaves it: its runs, indexes and summary, no outbox.
TEST_F(OutboxTest, AFileOfThePreviousVersionGainsTheOutboxAndKeepsItsRuns)
{
    {
        // The block closes this history before Peek changes the file, and the next block closes
        // Peek before the outbox opens it.
        RunHistory previous(path());
        previous.runEnded(wallRun(3, 50, at(0)));
        previous.runEnded(clearRun(3, 1500, at(10)));
        previous.runEnded(clearRun(4, 900, at(20)));
    }
    {
        Peek peek(path());
        // The next queue must add the table back and raise user_version from 1 to 2, as checked
        // below.
        ASSERT_TRUE(peek.exec(QStringLiteral("DROP TABLE outbox")));
        ASSERT_TRUE(peek.exec(QStringLiteral("PRAGMA user_version = 1")));
    }
    const QString id = queued(bestLap(3, 1500));

    // Stage 3 has two runs, one of them a clear.
    EXPECT_EQ(history.counts(3, Mode::Normal).value, (RunCounts{2, 1}));
    const auto runs = history.runsFor(4, Mode::Normal);
    ASSERT_EQ(runs.value.size(), 1u);
    EXPECT_EQ(runs.value[0].run, clearRun(4, 900, at(20)));
    EXPECT_EQ(waitingIds(), QStringList{id});
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();

    Peek peek(path());
    EXPECT_EQ(peek.column(QStringLiteral("PRAGMA user_version")), QStringList{"2"});
    // The outbox's columns in the order the table gives them.
    EXPECT_EQ(peek.column(QStringLiteral("SELECT name FROM pragma_table_info('outbox')")),
              QStringList({"id", "board", "pack", "stage", "mode", "lap", "holder", "path", "queued", "attempts",
                           "state", "refusal_code", "refusal_reason", "refusal_told"}));
    EXPECT_EQ(peek.column(QStringLiteral("SELECT count(*) FROM runs")), QStringList{"3"});
    EXPECT_EQ(peek.column(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    // Its own checks keep a hand edit readable.
    EXPECT_FALSE(peek.exec(QStringLiteral("UPDATE outbox SET state = 'lost'")));
    EXPECT_FALSE(peek.exec(QStringLiteral("UPDATE outbox SET mode = 2")));
}

TEST_F(OutboxTest, ADamagedFileIsMovedAsideAndTheRunQueuedInANewOne)
{
    // 200 copies of a short sentence: no database header.
    ASSERT_TRUE(writeAll(path(), QByteArray("this is no database, only a few words").repeated(200)));

    const QString id = queued(bestLap(1, 100));

    // The one queue call both moves the damaged file aside, told once, and puts the run into the
    // new file.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("履歴ファイルが壊れていたので、別の名前で残して新しく始めます。\n")))
        << told[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("history.sqlite.damaged-*")}, QDir::Files).size(), 1);
    EXPECT_EQ(waitingIds(), QStringList{id});
}

TEST_F(OutboxTest, ADamagedFileFoundByAReadIsMovedAsideAndReadsAsEmpty)
{
    ASSERT_TRUE(writeAll(path(), QByteArray("this is no database, only a few words").repeated(200)));

    // A read finds the damage too: it moves the file aside, tells once, and reads as empty.
    EXPECT_TRUE(waitingIds().isEmpty());
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("history.sqlite.damaged-*")}, QDir::Files).size(), 1);
}

TEST_F(OutboxTest, AFileOfALaterVersionIsNotWrittenTo)
{
    const QString id = queued(bestLap(1, 100));
    // Raised past the version this game writes after the run was queued; the later game can
    // neither queue nor mark, and the row stays waiting.
    ASSERT_TRUE(Peek(path()).exec(QStringLiteral("PRAGMA user_version = 3")));
    RunHistory laterGame(path());
    Outbox later(laterGame);
    const auto queuedThere = later.queue(bestLap(2, 200));
    EXPECT_FALSE(queuedThere);
    EXPECT_EQ(queuedThere.failure, laterVersion);
    // A failed queue gives a null id.
    EXPECT_TRUE(queuedThere.value.isNull());
    const auto sent = later.markSent(id);
    EXPECT_EQ(sent.failure, laterVersion);

    Peek peek(path());
    EXPECT_EQ(peek.rows(QStringLiteral("SELECT id, state FROM outbox")), QStringList{id + QStringLiteral("|waiting")});
}

// Another program holding the file: the queued run is not half-written, and goes in once it lets go.
TEST_F(OutboxTest, ARunQueuedWhileTheFileIsHeldIsRefusedWhole)
{
    const QString first = queued(bestLap(1, 100));
    auto other = std::make_unique<Peek>(path());
    // Another connection holds an exclusive transaction. Both the queue and the mark fail with the
    // held-file text, and the failed queue leaves no row behind.
    ASSERT_TRUE(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    const auto held = outbox.queue(bestLap(2, 200));
    EXPECT_FALSE(held);
    EXPECT_EQ(held.failure, QStringLiteral("ほかのプログラムが履歴ファイルを使っています"));
    EXPECT_FALSE(outbox.markSent(first));
    // Letting go closes the other connection. The waiting list then holds only `first`, and a new
    // queue goes in behind it.
    other.reset();

    EXPECT_EQ(waitingIds(), QStringList{first});
    const QString second = queued(bestLap(2, 200), 1);
    EXPECT_EQ(waitingIds(), QStringList({first, second}));
}
