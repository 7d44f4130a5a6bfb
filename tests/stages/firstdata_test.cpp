// SPDX-License-Identifier: GPL-3.0-or-later
// The record file the build leaves in the data folder, and the step that writes it.

#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/datalocation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zam {
namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int runFirstData(const QString &programFolder)
{
    return QProcess::execute(QStringLiteral(ZAM_FIRSTDATA_TOOL), {programFolder});
}

// 21 lines, each ended by CR LF and nothing after the last.
void expectTwentyOneCrLfLines(const QByteArray &content)
{
    EXPECT_EQ(content.count("\r\n"), 21);
    EXPECT_EQ(content.count('\n'), 21);
    EXPECT_EQ(content.count('\r'), 21);
    EXPECT_TRUE(content.endsWith("\r\n"));
}

TEST(RecordFile, BuildLeavesAReadableFileWithAMatchingCheckValue)
{
    const QString path = DataLocation::portable(QStringLiteral(ZAM_OUTPUT_DIR)).recordFilePath();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    expectTwentyOneCrLfLines(contentOf(path));
    // It may hold a player's laps by now, so only its shape and its check are asked for.
    const BestLapRead read = readBestLapFile(path);
    EXPECT_EQ(read.state, BestLapRead::State::Readable);
    EXPECT_EQ(read.table.besttimes[checkValueSlot], checkValue(read.table));
}

TEST(RecordFile, FirstRunWritesAnEmptyTableTheGameAccepts)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ASSERT_EQ(runFirstData(program.path()), 0);

    const QString path = DataLocation::portable(program.path()).recordFilePath();
    expectTwentyOneCrLfLines(contentOf(path));
    const BestLapRead read = readBestLapFile(path);
    ASSERT_EQ(read.state, BestLapRead::State::Readable);
    for (int slot = 1; slot <= recordSlots; ++slot) {
        EXPECT_EQ(read.table.besttimes[slot], noRecord) << "slot " << slot;
        EXPECT_TRUE(read.table.bestnames[slot].isEmpty()) << "slot " << slot;
    }
    EXPECT_EQ(read.table.besttimes[checkValueSlot], checkValue(read.table));
}

TEST(RecordFile, LaterRunsLeaveAPlayersFileByteForByte)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("zam-data")));
    const QString path = DataLocation::portable(program.path()).recordFilePath();

    // A record set by hand and a check value that no longer matches: still not ours to touch.
    RecordTable table = RecordTable::fresh();
    table.besttimes[3] = 1234;
    table.bestnames[3] = QStringLiteral("ABC");
    table.besttimes[checkValueSlot] = 42;
    const QByteArray players = formatBestLapFile(table);
    for (const QByteArray &content : {players, QByteArray("not a record file")}) {
        ASSERT_TRUE(writeFile(path, content));
        ASSERT_EQ(runFirstData(program.path()), 0);
        EXPECT_EQ(contentOf(path), content);
    }
}

} // namespace
} // namespace zam
