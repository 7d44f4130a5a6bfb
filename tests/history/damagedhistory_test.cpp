// SPDX-License-Identifier: GPL-3.0-or-later
// A history file that is no database, or a damaged one, is kept under another name and a new one
// begun: the player is told where the old one went, and the run is not lost.
#include "tests/history/historyfixture.h"
#include "tests/history/peek.h"
#include "tests/logic/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

using namespace zam;

namespace {

const QString damagedMessage = QStringLiteral("履歴ファイルが壊れていたので、別の名前で残して新しく始めます。");

// A history of `runs` wall runs, written and closed as a game leaves it.
void writeHistory(const QString &path, int runs)
{
    RunHistory h(path);
    for (int i = 0; i < runs; ++i)
        h.runEnded({1, Mode::Normal, QDateTime::currentDateTimeUtc(), RunEnding::How::Clear, i, QPoint(8, 1),
                    std::vector<PathPoint>(200, PathPoint{i, {i, i}})});
}

struct Damage {
    const char *name;
    // Damages the file at the path; gives back what it then holds.
    std::function<QByteArray(const QString &path)> damage;
};

void PrintTo(const Damage &c, std::ostream *os) { *os << c.name; }

class DamagedHistory : public HistoryFixture, public ::testing::WithParamInterface<Damage> {};

} // namespace

TEST_P(DamagedHistory, IsMovedAsideWithItsCompanionsAndANewOneBegun)
{
    const QByteArray damaged = GetParam().damage(path());
    // What SQLite keeps beside it belongs to it and goes with it.
    ASSERT_TRUE(writeAll(path() + QStringLiteral("-wal"), "not the new file's log"));
    ASSERT_TRUE(writeAll(path() + QStringLiteral("-shm"), "not the new file's index"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1000);

    history.runEnded(clearRun(2, 77));

    EXPECT_FALSE(history.lastWriteFailed());
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("history.sqlite.damaged-*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(aside.size(), 3) << aside.join(u' ').toStdString();
    const QString moved = aside[0];
    const auto name = QRegularExpression(QStringLiteral("^history\\.sqlite\\.damaged-(\\d{8}-\\d{6})$")).match(moved);
    ASSERT_TRUE(name.hasMatch()) << moved.toStdString();
    EXPECT_EQ(aside[1], moved + QStringLiteral("-shm")) << "SQLite's index of the log, remade at every open";
    EXPECT_EQ(aside[2], moved + QStringLiteral("-wal"));
    QDateTime stamp = QDateTime::fromString(name.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
    stamp.setTimeSpec(Qt::UTC);
    EXPECT_GE(stamp, before) << "the time of the move, UTC";
    EXPECT_LE(stamp, after);

    EXPECT_EQ(readAll(dir.filePath(moved)), damaged) << "kept byte for byte";
    EXPECT_EQ(readAll(dir.filePath(moved + QStringLiteral("-wal"))), QByteArray("not the new file's log"));

    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], damagedMessage + u'\n' + QDir::toNativeSeparators(dir.filePath(moved)));
    const auto runs = history.runsFor(2, Mode::Normal);
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs.value.size(), 1u) << "the run that found it is in the new one";
    EXPECT_EQ(runs.value[0].run, clearRun(2, 77));

    Peek peek(path());
    EXPECT_EQ(peek.column(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});

    // Told once: the new file is sound.
    history.runEnded(wallRun(2, 5));
    RunHistory next(path());
    next.runEnded(wallRun(2, 6));
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(next.counts(2, Mode::Normal).value, (RunCounts{3, 1}));
}

INSTANTIATE_TEST_SUITE_P(, DamagedHistory, ::testing::Values(
    Damage{"Garbage", [](const QString &path) {
        QByteArray bytes;
        for (int i = 0; i < 5000; ++i)
            bytes += static_cast<char>((i * 7919) % 251);
        writeAll(path, bytes);
        return bytes;
    }},
    Damage{"TextFile", [](const QString &path) {
        const QByteArray bytes("id,stage,mode\r\n1,1,0\r\n");
        writeAll(path, bytes);
        return bytes;
    }},
    Damage{"CutShort", [](const QString &path) {
        writeHistory(path, 40);
        QFile file(path);
        const qint64 half = file.size() / 2;
        file.resize(half);
        return readAll(path);
    }},
    Damage{"CutInsideItsHeader", [](const QString &path) {
        writeHistory(path, 1);
        QFile(path).resize(60);
        return readAll(path);
    }},
    // Whole, but a page of the table overwritten: SQLite reads it, its quick check says no.
    Damage{"APageOverwritten", [](const QString &path) {
        writeHistory(path, 40);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_GE(file.size(), 8 * 4096);
        file.seek(3 * 4096);
        file.write(QByteArray(4096, '\x5A'));
        file.close();
        return readAll(path);
    }}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

using DamagedHistoryRead = HistoryFixture;

// The window's reads find it as the game's writes do.
TEST_F(DamagedHistoryRead, AReadMovesItAsideToo)
{
    ASSERT_TRUE(writeAll(path(), QByteArray(3000, '\x01')));
    const auto runs = history.runsFor(1, Mode::Normal);
    EXPECT_TRUE(runs);
    EXPECT_TRUE(runs.value.empty());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(damagedMessage + u'\n'));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("history.sqlite.damaged-*")}).size(), 1);
}

// A file kept from before under the name the time gives is not replaced.
TEST_F(DamagedHistoryRead, AnEarlierDamagedFileOfTheSameSecondIsKept)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList earlier;
    for (int s = 0; s <= 2; ++s) {
        earlier << path() + QStringLiteral(".damaged-") + now.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        ASSERT_TRUE(writeAll(earlier.back(), "earlier"));
    }
    ASSERT_TRUE(writeAll(path(), QByteArray(3000, '\x02')));
    history.runEnded(wallRun(1, 2));
    EXPECT_FALSE(history.lastWriteFailed());
    for (const QString &kept : earlier)
        EXPECT_EQ(readAll(kept), QByteArray("earlier"));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("history.sqlite.damaged-*-2")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readAll(dir.filePath(aside[0])), QByteArray(3000, '\x02'));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith(aside[0]));
}
