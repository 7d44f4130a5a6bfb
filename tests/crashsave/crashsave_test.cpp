// SPDX-License-Identifier: GPL-3.0-or-later
// The record file under a save killed at any moment: after every kill it holds one complete
// table the saver wrote, never a cut or a mix of two.
#include "logic/bestlapfile.h"
#include "logic/datalocation.h"
#include "logic/storage/savemark.h"
#include "tests/crashsave/saverprocess.h"
#include "tests/crashsave/savertables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot open)");
}

// A fresh seed each run; ZAM_CRASH_SEED repeats the delays of a failed one.
unsigned seedForThisRun()
{
    bool ok = false;
    const unsigned given = qEnvironmentVariable("ZAM_CRASH_SEED").toUInt(&ok);
    return ok ? given : std::random_device{}();
}

} // namespace

TEST(SaveKilledAtRandom, LeavesOneCompleteTable)
{
    constexpr int rounds = 200;
    constexpr int longestDelayUs = 3000;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const zam::DataLocation data = zam::DataLocation::portable(dir.path());
    const QString path = data.recordFilePath();
    QDir dataFolder(data.recordFolder());
    QList<QByteArray> complete;
    for (const zam::RecordTable &t : saverTables())
        complete << zam::formatBestLapFile(t);

    const unsigned seed = seedForThisRun();
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " (ZAM_CRASH_SEED=" << seed << " repeats the delays)");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, longestDelayUs);

    SaverProcess savers(QStringLiteral(ZAM_SAVER), path);
    ASSERT_TRUE(savers.started());
    QList<int> seen(complete.size(), 0);
    int leftovers = 0;
    for (int round = 0; round < rounds; ++round) {
        const int delay = delayUs(random);
        ASSERT_TRUE(savers.startSaver(30'000)) << "round " << round << ": the saver did not write its first file";
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        const std::optional<int> status = savers.killSaver(30'000);
        ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
            << "round " << round << ": the saver stopped by itself before the kill, status " << status.value_or(-1);

        const QByteArray content = readAll(path);
        const qsizetype which = complete.indexOf(content);
        ASSERT_GE(which, 0) << "round " << round << ", killed after " << delay << " us: the file holds " << content.size() << " bytes\n"
                            << content.toStdString();
        ++seen[which];

        // A kill between writing the temporary file and renaming it leaves that file behind;
        // clearing it up is not the save's job, so it is only counted here. It carries the
        // save's mark, by which the next start knows it for one of the game's own.
        for (const QString &name : dataFolder.entryList(QDir::Files)) {
            if (name == QStringLiteral("besttimedata.dat"))
                continue;
            EXPECT_TRUE(name.startsWith(QStringLiteral("besttimedata.dat") + QLatin1String(zam::saveMark)))
                << "round " << round << ": " << name.toStdString();
            if (dataFolder.remove(name))
                ++leftovers;
        }
    }
    std::printf("%d kills; the file held table 0, 1, 2: %d, %d, %d times; temporary files left: %d\n", rounds,
                seen[0], seen[1], seen[2], leftovers);
}
